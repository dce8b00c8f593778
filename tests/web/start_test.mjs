// What a visitor sees before the game starts, and when it cannot: a loading line that counts
// on a slow connection, and a message in Japanese and in English, never a blank page, when the
// page is opened as a file, when its program is missing or broken, or when the browser has no
// WebAssembly. One page goes through every case.
import { cp, mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { runTest } from './run_test.mjs';
import { scriptOf } from './before_page.mjs';
import { serveSite } from './site_server.mjs';
import { Failure, until } from './player.mjs';

const SLOW = 400000;  // bits a second

// Before the page's scripts: every line the loading line shows, and when, as it changes.
function recordLoadingLines() {
  window.loadingLines = [];
  new MutationObserver(() => {
    const status = document.getElementById('status');
    const line = status && !status.hidden ? status.textContent : null;
    if (line !== null && window.loadingLines.at(-1)?.line !== line) {
      window.loadingLines.push({ line, at: performance.now() });
    }
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
}

async function problemShown(page, address) {
  await page.goto(address);
  await until(page, () => document.getElementById('problem').checkVisibility(), undefined, 5000);
  return page.evaluate(() => {
    const problem = document.getElementById('problem');
    const status = document.getElementById('status');
    return {
      visible: problem.checkVisibility(),
      ja: problem.querySelector('[lang=ja]')?.textContent ?? '',
      en: problem.querySelector('[lang=en]')?.textContent ?? '',
      loadingLineLeft: status.checkVisibility(),
    };
  });
}

runTest('web_start', async (player, page) => {
  const folder = process.argv[2];
  const failures = [];
  const scratch = await mkdtemp(path.join(os.tmpdir(), 'mokopon-start-'));
  const servers = [];
  const serve = async (site, options) => {
    const server = await serveSite(site, options);
    servers.push(server);
    return server.url;
  };
  // A copy of the site, changed as a broken host would have it.
  const siteWith = async (name, change) => {
    const copy = path.join(scratch, name);
    await cp(folder, copy, { recursive: true });
    await change(copy);
    return serve(copy);
  };
  // The program's file carries the build's name.
  const program = (await readdir(folder)).find((name) => /^mokopon\.\w+\.wasm$/.test(name));
  const CASES = [
    { name: 'opened as a file', address: async () => `file://${path.join(folder, 'index.html')}`,
      ja: './run web', en: 'static web server' },
    { name: 'program missing', ja: program, en: 'was not found',
      address: () => siteWith('missing', (copy) => rm(path.join(copy, program))) },
    { name: 'program broken', ja: '読み込めませんでした', en: 'could not be loaded',
      address: () => siteWith('broken', (copy) =>
        writeFile(path.join(copy, program), 'not a program')) },
    { name: 'browser without WebAssembly', ja: 'WebAssembly', en: 'does not run WebAssembly',
      address: () => serve(folder,
                           { before: scriptOf([[() => { delete window.WebAssembly; }]]) }) },
  ];

  try {
    for (const { name, address, ja, en } of CASES) {
      const shown = await problemShown(page, await address());
      if (!shown.visible || !shown.ja.includes(ja) || !shown.en.includes(en) ||
          shown.loadingLineLeft) {
        failures.push(`${name}: the page showed ${JSON.stringify(shown)}, not a message saying ` +
                      `"${ja}" and "${en}" in place of the loading line`);
      }
    }

    // Each file at 400 kbit/s: the loading line shows at once and counts the program in.
    await page.goto(await serve(folder, { bitsPerSecond: SLOW,
                                          before: scriptOf([[recordLoadingLines]]) }));
    const shown = await until(page, () => document.querySelector('.window:not([hidden])') &&
                              document.getElementById('status').hidden, undefined, 20000);
    const lines = await page.evaluate(() => window.loadingLines);
    const counts = lines.map(({ line }) => Number(/program (\d+)/.exec(line)?.[1] ?? -1));
    const counting = counts.filter((kib, i) => i > 0 && kib > counts[i - 1]).length;
    if (!lines.length || lines[0].at > 1500) {
      failures.push(`at 400 kbit/s the loading line showed ${lines[0]?.at.toFixed(0) ?? 'never'} ` +
                    `ms after navigation, not at once`);
    } else if (counting < 5) {
      failures.push(`at 400 kbit/s the loading line did not count the program in: it read ` +
                    `${JSON.stringify(lines.map(({ line }) => line))}`);
    }
    if (!shown) {
      failures.push('at 400 kbit/s, 20 s on, no window had opened with the loading line gone');
    }
  } finally {
    for (const server of servers) await server.close();
    await rm(scratch, { recursive: true, force: true });
  }
  if (failures.length) throw new Failure(failures.join('\n'));
});
