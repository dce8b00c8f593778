// The game as an installed app, served from a sub-path: its manifest is valid and its icons
// exist; after one visit it starts and plays a whole game with the network off; and a new build
// served later replaces the kept one on the next visit, whole.
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';
import { launchChromium, pageOf } from './chromium.mjs';
import { serveSite } from './site_server.mjs';
import { Failure, Player } from './player.mjs';

const SUB_PATH = 'games/mokopon/';
const GAME_MS = 30000;
const source = path.resolve(fileURLToPath(import.meta.url), '../../..');

const folder = process.argv[2];
const scratch = await mkdtemp(path.join(os.tmpdir(), 'mokopon-offline-'));
const site = path.join(scratch, SUB_PATH);
await cp(folder, site, { recursive: true });
const server = await serveSite(scratch);
const address = server.url + SUB_PATH;
const browser = await launchChromium();
let failed = false;

async function kept(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    return { names, files: names.length ? (await (await caches.open(names[0])).keys()).length : 0 };
  });
}

try {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 } });
  const page = await context.newPage();
  await page.goto(address);
  const player = new Player(pageOf(page));
  await player.awaitWindow('目指せ40点!!', 5000, 'the first visit');

  // The manifest, as Chromium reads it, and every icon it names.
  const cdp = await context.newCDPSession(page);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  if (!url.endsWith(`${SUB_PATH}manifest.webmanifest`) || errors.length || !data) {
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
    const png = PNG.sync.read(await readFile(path.join(site, icon.src)));
    if (`${png.width}x${png.height}` !== icon.sizes) {
      throw new Failure(`the icon ${icon.src} is ${png.width}×${png.height}, not ${icon.sizes}`);
    }
  }

  // The whole site kept after one visit.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const first = await kept(page);
  if (first.names.length !== 1 || first.files < 20) {
    throw new Failure(`after one visit the browser kept ${JSON.stringify(first)}`);
  }

  // No network: the game starts from what was kept and plays to its end.
  await context.setOffline(true);
  await page.goto(address);
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'a visit with the network off');
  await player.press(play, 'スタート');
  await player.awaitWindow('もっとがんばろう', GAME_MS + 3000,
                           'a game without clicks with the network off');
  const pictures = await page.evaluate(() =>
    [...document.images].filter((image) => !image.complete || image.naturalWidth === 0).length);
  if (pictures !== 0) throw new Failure(`offline, ${pictures} pictures did not load`);
  await context.setOffline(false);

  // A new build served: the next visit starts the old one, fetches the new one whole, and
  // reloads into it, leaving nothing of the old one kept.
  const page2 = path.join(site, 'index.html');
  await writeFile(page2, (await readFile(page2, 'utf8'))
    .replace('<title>モコポン</title>', '<title>モコポン (new build)</title>'));
  await promisify(execFile)('/usr/bin/python3', [
    path.join(source, 'vcl/web/make-offline'),
    path.join(source, 'vcl/web/site/service-worker.js'), site]);
  await page.goto(address);
  try {
    await page.waitForFunction(() => document.title === 'モコポン (new build)', null,
                               { timeout: 10000 });
  } catch {
    throw new Failure(`10 s into the visit after a new build was served, the page still showed ` +
                      `"${await page.title()}"`);
  }
  await player.awaitWindow('目指せ40点!!', 5000, 'reloading into the new build');
  const after = await kept(page);
  if (after.names.length !== 1 || after.names[0] === first.names[0]) {
    throw new Failure(`after the new build took over, the browser kept ${JSON.stringify(after)} ` +
                      `(before: ${JSON.stringify(first)})`);
  }
  await context.close();
  console.log('web_offline: passed');
} catch (error) {
  failed = true;
  console.error(`web_offline: ${error instanceof Failure ? error.message : error.stack}`);
} finally {
  await browser.close();
  await server.close();
  await rm(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
