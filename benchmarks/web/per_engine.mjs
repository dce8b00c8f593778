// Measures the page the same way in each engine the tests drive (Chromium, Firefox ESR,
// WebKitGTK) and prints "key value" samples for bench_report: navigation to the first window
// painted, and a game's length on the page's own clock. No engine-specific timing API: what
// the page does is watched by a script that comes with it from the server, as in the tests.
//   node benchmarks/web/per_engine.mjs SITE-FOLDER
import { ENGINES, launchEngine } from '../../tests/web/engines.mjs';
import { scriptOf } from '../../tests/web/before_page.mjs';
import { Player, until } from '../../tests/web/player.mjs';
import { serveSite } from '../../tests/web/site_server.mjs';

const LOADS = 5;
const GAMES = 2;
const GAME_MS = 30000;

// Runs before the page's scripts: when the first window shows, the end of the next frame but
// one, by which it is painted; when スタート is pressed and when the time-up window shows.
function watch() {
  const shown = () => [...document.querySelectorAll('.window:not([hidden])')];
  window.measured = {};
  new MutationObserver(() => {
    const { measured } = window;
    if (measured.firstWindow === undefined && shown().length) {
      measured.firstWindow = null;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        measured.firstWindow = performance.now();
      }));
    }
    if (measured.started !== undefined && measured.ended === undefined &&
        shown().some((w) => w.textContent.includes('もっとがんばろう'))) {
      measured.ended = performance.now();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true,
                         attributeFilter: ['hidden'] });
  addEventListener('click', (event) => {
    if (event.isTrusted && event.target.textContent === 'スタート') {
      window.measured.started ??= performance.now();
    }
  }, true);
}

const site = await serveSite(process.argv[2], { before: scriptOf([[watch]]) });
const sample = (key, value) => console.log(`${key} ${value}`);
try {
  for (const engine of ENGINES) {
    const browser = await launchEngine(engine);
    try {
      const page = await browser.open({ width: 1024, height: 720 });
      const player = new Player(page);
      // The first load warms the browser's own caches, as a visitor's browser is warm.
      for (let load = 0; load <= LOADS; ++load) {
        await page.goto(site.url);
        const painted = await until(page, () => window.measured.firstWindow, undefined, 20000);
        if (!painted) throw new Error(`${engine}: the first window was not painted in 20 s`);
        if (load > 0) sample(`web_${engine}_first_window_ms`, painted.toFixed(1));
      }
      for (let game = 0; game < GAMES; ++game) {
        await page.goto(site.url);
        await player.press(await player.awaitWindow('目指せ40点!!', 20000, 'opening the page'),
                           'スタート');
        const ended = await until(page, () => window.measured.ended && window.measured,
                                  undefined, GAME_MS + 10000);
        if (!ended) throw new Error(`${engine}: no time-up ${GAME_MS / 1000 + 10} s after スタート`);
        sample(`web_${engine}_game_error_ms`, (ended.ended - ended.started - GAME_MS).toFixed(1));
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  await site.close();
}
process.exit(0);
