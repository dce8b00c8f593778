// Measures the web page in Debian's Chromium and prints "key value" samples for bench_report:
// game length on the real clock, navigation to first window painted, what the page transfers,
// the repeat visit from the kept site with the network off, and the page's main-thread time
// sitting idle and while a game plays.
//   node benchmarks/web/measure.mjs SITE-FOLDER
import { launchChromium, pageOf } from '../../tests/web/chromium.mjs';
import { serveSite } from '../../tests/web/site_server.mjs';
import { Player, sleep } from '../../tests/web/player.mjs';

const GAMES = 3;
const LOADS = 10;
const BROWSER_WARM_UP_PAGES = 3;
const QUIET_MS = 10000;

const folder = process.argv[2];
const site = await serveSite(folder);
const browser = await launchChromium();
const sample = (key, value) => console.log(`${key} ${value}`);

// Service workers blocked unless asked for: a load then always comes from the network.
async function freshPage(serviceWorkers = 'block') {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 },
                                             serviceWorkers });
  const page = await context.newPage();
  return { context, page };
}

// Navigation to first window painted: the render time of the first window's caption, which
// the page marks for the browser's element timing (the loading line may be painted before it).
// Nothing is ever cached. A visitor's browser is
// already running and has shown other pages: one tab first shows pages that are not ours, then
// loads ours again and again, from a blank page each time. For comparison, loads in a fresh
// browser profile each, which also start a renderer process.
async function firstPaint(page) {
  await page.locator('.window:not([hidden])').waitFor();
  return page.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((entries) => resolve(entries.getEntries()[0].startTime))
      .observe({ type: 'element', buffered: true });
  }));
}

{
  const { context, page } = await freshPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  // A just-launched browser is still starting its own processes and caches for a few pages.
  for (let i = 0; i < BROWSER_WARM_UP_PAGES; ++i) {
    const other = `<html lang="ja"><p>ほかのページ ${i}</p><button>OK</button></html>`;
    await page.goto(`data:text/html;charset=utf-8,${encodeURIComponent(other)}`);
    await page.getByText(`ほかのページ ${i}`).waitFor();
  }
  for (let i = 0; i < LOADS; ++i) {
    await page.goto('about:blank');
    site.sent.clear();
    await page.goto(site.url);
    sample('web_first_paint_ms', (await firstPaint(page)).toFixed(1));
  }
  await context.close();
}

// What a first visit transfers: every file the page asks for, and the service worker with its
// copy of the whole site, once both have settled. Then repeat visits with the network off,
// from what the service worker keeps, each from a blank page.
{
  const { context, page } = await freshPage('allow');
  site.sent.clear();
  await page.goto(site.url);
  await firstPaint(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForLoadState('networkidle');
  const parts = { page: 0, script: 0, wasm: 0, fonts: 0, pictures: 0 };
  for (const [file, bytes] of site.sent) {
    const part = file.endsWith('.wasm') ? 'wasm' : file.endsWith('.js') ? 'script'
      : file.startsWith('fonts/') ? 'fonts' : file.startsWith('pictures/') ? 'pictures' : 'page';
    parts[part] += bytes;
  }
  let total = 0;
  for (const [part, bytes] of Object.entries(parts)) {
    sample(`web_bytes_${part}`, bytes);
    total += bytes;
  }
  sample('web_bytes_total', total);
  await context.setOffline(true);
  for (let i = 0; i < LOADS; ++i) {
    await page.goto('about:blank');
    await page.goto(site.url);
    sample('web_offline_first_paint_ms', (await firstPaint(page)).toFixed(1));
  }
  await context.close();
}
for (let i = 0; i < LOADS; ++i) {
  const { context, page } = await freshPage();
  await page.goto(site.url);
  sample('web_first_paint_fresh_ms', (await firstPaint(page)).toFixed(1));
  await context.close();
}

// Main-thread time of the page over a quiet stretch, from Chromium's own task accounting.
async function taskMs(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value * 1000;
}

// Game length: from the trusted click on スタート reaching the page to the wake-up that runs the
// time-up tick, on the page's clock: the time the result window then takes to lay out and draw
// is not part of the game.
function timeGame() {
  window.benchTimes = {};
  let wakeStarted = 0;
  const setTimeoutAsPage = window.setTimeout;
  window.setTimeout = (callback, delay) => setTimeoutAsPage(() => {
    wakeStarted = performance.now();
    callback();
  }, delay);
  document.addEventListener('click', (event) => {
    if (event.target.textContent === 'スタート') window.benchTimes.start = performance.now();
  }, { capture: true });
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver(() => {
      const result = [...document.querySelectorAll('.window:not([hidden])')]
        .find((w) => /残念|おめでとう/.test(w.textContent));
      if (result && !window.benchTimes.end) window.benchTimes.end = wakeStarted;
    }).observe(document.body, { attributes: true, attributeFilter: ['hidden'], subtree: true });
  });
}

for (let i = 0; i < GAMES; ++i) {
  const { context, page } = await freshPage();
  await context.addInitScript(timeGame);
  await page.goto(site.url);
  const player = new Player(pageOf(page));
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await sleep(2000);
  if (i === 0) {
    const before = await taskMs(cdp);
    await sleep(QUIET_MS);
    sample('web_idle_task_ms', (await taskMs(cdp) - before).toFixed(1));
  }
  await player.press(play, 'スタート');
  if (i === 0) {
    await sleep(1000);
    const before = await taskMs(cdp);
    await sleep(QUIET_MS);
    sample('web_play_task_ms', (await taskMs(cdp) - before).toFixed(1));
  }
  await player.awaitWindow('残念でした', 35000, 'a game without clicks');
  const { start, end } = await page.evaluate(() => window.benchTimes);
  sample('web_game_error_ms', (end - start - 30000).toFixed(2));
  await context.close();
}

await browser.close();
await site.close();
