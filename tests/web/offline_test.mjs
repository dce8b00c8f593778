// The game as an installed app, served from a sub-path: its manifest is valid and its icons
// exist; after one visit it starts and plays a whole game with the server gone; a new build
// served later takes over an untouched page, which reloads into it whole; and a page the player
// has touched keeps its build even when another page of the game lets the new one take over.
//
// The network goes by stopping the test's server, which every engine's driver allows (only
// Chromium's can switch a page offline), and the game plays on the test's clock.
import { execFile } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';
import { runTest } from './run_test.mjs';
import { Failure, until } from './player.mjs';
import { runFor } from './waits.mjs';

const START = Date.UTC(2026, 6, 1, 8, 0, 0);
const GAME_MS = 30000;
const PLAY = '目指せ40点!!';
const source = path.resolve(fileURLToPath(import.meta.url), '../../..');

// Before the page's scripts: what the page says to its service workers, whether it has begun
// to reload (where the browser has the Navigation API, which says so as the page asks), and
// whether it has unloaded in this tab (kept where a reload cannot wipe it).
function watchWorkers() {
  window.navigation?.addEventListener('navigate', (event) => {
    if (event.navigationType === 'reload') window.reloadBegun = true;
  });
  window.sentToWorkers = [];
  const post = ServiceWorker.prototype.postMessage;
  ServiceWorker.prototype.postMessage = function postMessage(...args) {
    window.sentToWorkers.push(args[0]);
    return post.apply(this, args);
  };
  addEventListener('pagehide', () => sessionStorage.setItem('unloaded', document.title));
}

// The site's manifest as the browser reads it, and each icon it names as drawn.
async function expectManifest(page, site) {
  // The page links it once its first window is painted.
  if (!await until(page, () => document.querySelector('link[rel="manifest"]') !== null, undefined,
                   5000)) {
    throw new Failure('5 s after the first window showed, the page linked no manifest');
  }
  // Only Chromium's driver reads the manifest as the browser does for installing; elsewhere it
  // is fetched as the page links it and must parse.
  const { url, errors, data } = page.appManifest ? await page.appManifest()
    : await page.evaluate(async () => {
      const href = document.querySelector('link[rel="manifest"]').href;
      const text = await (await fetch(href)).text();
      try {
        JSON.parse(text);
        return { url: href, errors: [], data: text };
      } catch (error) {
        return { url: href, errors: [String(error)], data: null };
      }
    });
  if (!url.endsWith(`${site.address.replace(site.url, '')}manifest.webmanifest`) ||
      errors.length || !data) {
    throw new Failure(`the manifest at ${url} read with errors: ${JSON.stringify(errors)}`);
  }
  const manifest = JSON.parse(data);
  for (const key of ['name', 'short_name', 'start_url', 'display', 'icons', 'theme_color']) {
    if (!manifest[key]) throw new Failure(`the manifest has no ${key}`);
  }
  if (manifest.display !== 'standalone' || /^\/|:/.test(manifest.start_url)) {
    throw new Failure(`the manifest opens ${manifest.start_url} as ${manifest.display}, ` +
                      `not the site's own folder as an app`);
  }
  if (!manifest.icons.some((icon) => parseInt(icon.sizes, 10) >= 144)) {
    throw new Failure('the manifest names no icon of 144 pixels or more for a home screen');
  }
  for (const icon of manifest.icons) {
    const png = PNG.sync.read(await readFile(path.join(site.folder, icon.src)));
    if (`${png.width}x${png.height}` !== icon.sizes) {
      throw new Failure(`the icon ${icon.src} is ${png.width}×${png.height}, not ${icon.sizes}`);
    }
  }
}

// What the browser keeps once the service worker is running: each kept build's name and files.
async function kept(page, after) {
  const found = await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration?.active || registration.installing || registration.waiting) return null;
    const names = await caches.keys();
    const files = await Promise.all(names.map(async (name) =>
      (await (await caches.open(name)).keys()).length));
    return { names, files };
  }, undefined, 15000);
  if (!found) throw new Failure(`15 s after ${after}, no service worker was running alone`);
  return found;
}

// Serves a new build: the same site with another title, and a service worker that names it.
async function serveNewBuild(site, title) {
  const page = path.join(site.folder, 'index.html');
  await writeFile(page, (await readFile(page, 'utf8'))
    .replace(/<title>[^<]*<\/title>/, `<title>${title}</title>`));
  await promisify(execFile)('/usr/bin/python3', [
    path.join(source, 'programs/web/make-offline'),
    path.join(source, 'programs/web/site/service-worker.js'), site.folder]);
}

runTest('web_offline', async (player, page, site) => {
  await player.awaitWindow(PLAY, 5000, 'the first visit');
  await expectManifest(page, site);
  const first = await kept(page, 'the first visit');
  if (first.names.length !== 1 || first.files[0] < 20) {
    throw new Failure(`after one visit the browser kept ${JSON.stringify(first)}`);
  }

  // No network: the game starts from what was kept and plays to its end.
  await site.stop();
  await page.goto(site.address);
  const play = await player.awaitWindow(PLAY, 5000, 'a visit with the server gone');
  await player.press(play, 'スタート');
  await runFor(page, GAME_MS + 1000);
  await player.awaitWindow('もっとがんばろう', 3000, 'a game without clicks, the server gone');
  // Firefox's worker takes a second or more to hand over the pictures: they are waited for. So
  // are those of a window the idle page is still building, asked for once it is whole.
  const loaded = () => [...document.images].every((image) => image.src && image.complete);
  await until(page, loaded, undefined, 5000);
  const broken = await page.evaluate(() => [...document.images]
    .filter((image) => !image.src || !image.complete || image.naturalWidth === 0)
    .map((image) => (!image.src ? `${image.alt} (not asked for)`
      : `${image.src.split('/').pop()}${image.complete ? '' : ' (still loading)'}`)));
  if (broken.length) {
    throw new Failure(`with the server gone, pictures did not load: ${broken.join(', ')}`);
  }
  await site.start();

  // A new build, and a visit nobody touches: it starts the kept build, fetches the new one
  // whole, and reloads into it, leaving nothing of the old one kept.
  await serveNewBuild(site, 'モコポン (second build)');
  await page.goto(site.address);
  if (!await until(page, () => document.title === 'モコポン (second build)', undefined, 15000)) {
    throw new Failure(`15 s into the visit after a new build was served, the page still ` +
                      `showed "${await page.evaluate(() => document.title)}"`);
  }
  const second = await kept(page, 'the new build took over');
  if (second.names.length !== 1 || second.names[0] === first.names[0]) {
    throw new Failure(`after the new build took over, the browser kept ` +
                      `${JSON.stringify(second)} (before: ${JSON.stringify(first)})`);
  }

  // A third build, found while the player is in a game: the touched page asks nothing of it.
  const inGame = await player.awaitWindow(PLAY, 5000, 'reloading into the new build');
  await page.evaluate(() => sessionStorage.removeItem('unloaded'));
  await player.press(inGame, 'スタート');
  await serveNewBuild(site, 'モコポン (third build)');
  const waiting = await page.evaluate(() => new Promise((installed) => {
    // Watched after the page's own listener, which acts on 'installed' first.
    const watch = (worker) => {
      if (worker.state !== 'installing') installed(worker.state);
      else worker.addEventListener('statechange', () => installed(worker.state));
    };
    navigator.serviceWorker.getRegistration().then((registration) => {
      // The browser may have found it by itself already, as it does now and then.
      if (registration.installing || registration.waiting) {
        watch(registration.installing ?? registration.waiting);
        return;
      }
      registration.addEventListener('updatefound', () => watch(registration.installing));
      registration.update();
    });
  }));
  const sent = await page.evaluate(() => window.sentToWorkers);
  if (waiting !== 'installed' || sent.length) {
    throw new Failure(`a new build found while a game was on went ${waiting}, the page having ` +
                      `sent its workers ${JSON.stringify(sent)}: it must wait, untold`);
  }
  // Another page of the game, untouched, lets it take over: this one must play on, unreloaded.
  // Where the browser says when a reload begins, that is read as the page's own listener has
  // acted on the change; WebKitGTK has no Navigation API, and there the page is seen to play its
  // game to the end, unreloaded, and never to unload.
  const reloadBegun = await page.evaluate(() => new Promise((changed) => {
    navigator.serviceWorker.addEventListener('controllerchange', () =>
      changed(window.navigation ? window.reloadBegun === true : null));
    navigator.serviceWorker.getRegistration().then((r) => r.waiting.postMessage('take-over'));
  }));
  if (reloadBegun) {
    throw new Failure('a page in a game began to reload when a new build took over from ' +
                      'another page');
  }
  let ended = null;
  try {
    await runFor(page, GAME_MS + 1000);
    await player.awaitWindow('もっとがんばろう', 3000, 'the game on');
  } catch (error) {
    ended = error;
  }
  const after = await until(page, () =>
    ({ title: document.title, unloaded: sessionStorage.getItem('unloaded') }), undefined, 5000);
  if (after.title !== 'モコポン (second build)' || after.unloaded !== null) {
    throw new Failure(`a page in a game reloaded when a new build took over: it left ` +
                      `"${after.unloaded}" for "${after.title}"`);
  }
  if (ended) {
    throw ended instanceof Failure ? new Failure(`with a new build taken over, ${ended.message}`)
      : ended;
  }
  // Its next visit is the new build's.
  await page.goto(site.address);
  await player.awaitWindow(PLAY, 5000, 'the visit after');
  const third = await kept(page, 'the visit after');
  const title = await page.evaluate(() => document.title);
  if (title !== 'モコポン (third build)' || third.names.length !== 1 ||
      third.names.includes(second.names[0])) {
    throw new Failure(`the visit after showed "${title}", the browser keeping ` +
                      `${JSON.stringify(third)}`);
  }
}, { clock: START, subPath: 'games/mokopon/', before: [[watchWorkers]] });
