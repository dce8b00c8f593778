// A first visit as scripts/serve-web serves it: every text the page fetches arrives compressed;
// the first window waits only for the parts of the fonts it draws, and the rest of each font is
// declared and fetched after its first paint; on the next visit the files named with the
// build's name come from the browser's cache, and only the page is asked for again.
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { launchChromium, pageOf } from './chromium.mjs';
import { Failure, Player } from './player.mjs';
import { startServeWeb } from './serve_web.mjs';

const folder = process.argv[2];
const server = await startServeWeb(folder);
const browser = await launchChromium();
const failures = [];

try {
  // The service worker kept out: the second visit must come from the HTTP cache alone.
  const context = await browser.newContext({ viewport: { width: 412, height: 823 },
                                             serviceWorkers: 'block' });
  const page = await context.newPage();
  // The faces the page has declared when its first window is painted, seen before the page's own
  // observer of that paint declares the rests: a face declared and not loaded yet would have
  // cost that window's layout a lookup of the system's fallback fonts.
  await page.addInitScript(() => {
    new PerformanceObserver((entries, observer) => {
      observer.disconnect();
      window.facesAtFirstPaint ??= [...document.fonts].map((face) => [face.family, face.status]);
    }).observe({ type: 'element', buffered: true });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // Every response, with the visit that asked for it: the browser's reports of a page's fetches
  // can trail the page itself, so one heard during the next visit may still be the first's.
  const responses = [];  // { file, loaderId, type, encoding, fromCache() }
  const fromMemory = new Set();  // request ids
  let heard;  // called on each response while a wait listens
  cdp.on('Network.requestServedFromCache', ({ requestId }) => fromMemory.add(requestId));
  cdp.on('Network.responseReceived', ({ requestId, loaderId, type, response }) => {
    const file = new URL(response.url).pathname.slice(1) || 'index.html';
    const encoding = Object.entries(response.headers)
      .find(([name]) => name.toLowerCase() === 'content-encoding')?.[1];
    responses.push({ file, loaderId, type, encoding,
                     fromCache: () => response.fromDiskCache || fromMemory.has(requestId) });
    heard?.();
  });
  const visit = (n) => {
    const loaderId = responses.filter(({ type }) => type === 'Document')[n]?.loaderId;
    return responses.filter((response) => response.loaderId === loaderId);
  };
  // Whether visit n has had a response for each of the files within ms, heard as they come.
  const hearAll = (files, n, ms) => new Promise((resolve) => {
    const done = (all) => {
      clearTimeout(timer);
      heard = undefined;
      resolve(all);
    };
    const timer = setTimeout(() => done(false), ms);
    heard = () => {
      const seen = new Set(visit(n).map(({ file }) => file));
      if (files.every((file) => seen.has(file))) done(true);
    };
    heard();
  });
  await page.goto(server.url);
  await new Player(pageOf(page)).awaitWindow('目指せ40点!!', 10000, 'the first visit');
  await page.evaluate(() => document.fonts.ready);

  for (const { file, type, encoding } of visit(0)) {
    if (['Document', 'Script', 'Fetch', 'Manifest'].includes(type) && encoding !== 'br') {
      failures.push(`${file} (${type}) arrived ${encoding ? `as ${encoding}` : 'uncompressed'}`);
    }
  }

  // How each font part was asked for: the first parts by the page's own preloads, which the
  // parser meets before any script runs, so they never wait for the program (a part the style
  // asks for when text is drawn says 'css'); the rests only once the first window's caption
  // is painted. The rests are asked for after that paint, so wait for all six to be fetched.
  const { painted, fonts } = await page.evaluate(() => new Promise((resolve, reject) => {
    const fonts = new Map();
    let painted;
    const settle = () => {
      if (painted !== undefined && fonts.size === 6) resolve({ painted, fonts: [...fonts.values()] });
    };
    new PerformanceObserver((entries) => {
      painted ??= entries.getEntries()[0].renderTime;
      settle();
    }).observe({ type: 'element', buffered: true });
    new PerformanceObserver((entries) => {
      for (const entry of entries.getEntries()) {
        const name = new URL(entry.name).pathname.split('/').pop();
        if (name.endsWith('.woff2')) {
          fonts.set(name, { name, start: entry.startTime, initiator: entry.initiatorType });
        }
      }
      settle();
    }).observe({ type: 'resource', buffered: true });
    setTimeout(() => reject(new Error('the page had fetched ' +
      `${JSON.stringify([...fonts.keys()])} 10 s after it showed, not the six font parts`)), 10000);
  }));
  const parts = (part) => fonts.filter((font) => font.name.includes(`-${part}.`));
  if (parts('first').length !== 3 || parts('rest').length !== 3) {
    failures.push(`the page fetched the fonts ${JSON.stringify(fonts.map((f) => f.name))}, ` +
                  'not the three first parts and the three rests');
  }
  for (const font of parts('first')) {
    if (font.initiator !== 'link') {
      failures.push(`${font.name} was asked for by '${font.initiator}', not preloaded by the page`);
    }
  }
  const faces = await page.evaluate(() => window.facesAtFirstPaint);
  const unloaded = faces.filter(([, status]) => status !== 'loaded');
  if (faces.length !== 3 || unloaded.length) {
    failures.push(`when the first window was painted the page had declared ${faces.length} ` +
                  `faces, not its three first parts, loaded: ${JSON.stringify(faces)}`);
  }
  for (const font of parts('rest')) {
    if (font.start < painted) {
      failures.push(`${font.name} was asked for at ${font.start} ms, before the first window ` +
                    `was painted at ${painted} ms`);
    }
  }

  // The next visit, once the browser has written what it fetched to its cache: on a busy
  // machine that can come after the page has it, and a visit before then fetches it again. The
  // page fetches every picture after its first paint, ahead of the windows that show them: those
  // still on their way are waited for too.
  const pictures = readdirSync(path.join(folder, 'pictures'));
  const unkept = await page.evaluate(async (pictures) => {
    const named = [...new Set([
      ...performance.getEntriesByType('resource').map((entry) => entry.name)
        .filter((name) => /\.[0-9a-f]{16}\./.test(name)),
      ...pictures.map((picture) => new URL(`pictures/${picture}`, document.baseURI).href)])];
    const missing = () => Promise.all(named.map((name) =>
      fetch(name, { cache: 'only-if-cached', mode: 'same-origin' })
        .then((response) => (response.ok ? null : name), () => name)))
      .then((names) => names.filter(Boolean));
    for (const until = performance.now() + 10000; performance.now() < until;) {
      if (!(await missing()).length) return [];
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    return missing();
  }, pictures);
  if (unkept.length) failures.push(`10 s after the first visit, not cached: ${unkept.join(', ')}`);
  await page.goto('about:blank');
  await page.goto(server.url);
  await new Player(pageOf(page)).awaitWindow('目指せ40点!!', 10000, 'the second visit');
  await page.evaluate(() => document.fonts.ready);
  // The pictures too, which the page fetches after its first paint.
  const pictureFiles = pictures.map((picture) => `pictures/${picture}`);
  if (!await hearAll(pictureFiles, 1, 10000)) {
    failures.push('10 s after the next visit showed, it had not fetched every picture');
  }
  const nextVisit = visit(1);
  if (!nextVisit.length) failures.push('the next visit fetched no page');
  for (const { file, fromCache } of nextVisit) {
    const named = /\.[0-9a-f]{16}\./.test(file);
    if (named && !fromCache()) failures.push(`on the next visit ${file} was fetched again`);
    if (!named && fromCache()) {
      failures.push(`on the next visit ${file} came from the cache unchecked`);
    }
  }
  await context.close();
} catch (error) {
  failures.push(error instanceof Failure ? error.message : error.stack);
} finally {
  await browser.close();
  server.close();
}

if (failures.length) {
  console.error(`web_first_visit: ${failures.join('\n')}`);
  process.exit(1);
}
console.log('web_first_visit: passed');
