// What a visitor sees before the game starts, and when it cannot: a loading line that counts
// on a slow connection, and a message in Japanese and in English, never a blank page, when the
// page is opened as a file, when its program is missing or broken, or when the browser has no
// WebAssembly.
import { cp, mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { launchChromium } from './chromium.mjs';
import { serveSite } from './site_server.mjs';
import { sleep } from './player.mjs';

const folder = process.argv[2];
const browser = await launchChromium();
const scratch = await mkdtemp(path.join(os.tmpdir(), 'mokopon-start-'));
const failures = [];

// A copy of the site, changed as a broken host would have it.
async function siteWith(name, change) {
  const copy = path.join(scratch, name);
  await cp(folder, copy, { recursive: true });
  await change(copy);
  return copy;
}

async function problemShown(address, { initScript } = {}) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  try {
    await page.goto(address);
    const problem = page.locator('#problem');
    await problem.waitFor({ state: 'visible', timeout: 5000 }).catch(() => {});
    return await page.evaluate(() => {
      const problem = document.getElementById('problem');
      const status = document.getElementById('status');
      return {
        visible: problem.checkVisibility(),
        ja: problem.querySelector('[lang=ja]')?.textContent ?? '',
        en: problem.querySelector('[lang=en]')?.textContent ?? '',
        loadingLineLeft: status.checkVisibility(),
      };
    });
  } finally {
    await context.close();
  }
}

// The program's file carries the build's name.
const program = (await readdir(folder)).find((name) => /^mokopon\.\w+\.wasm$/.test(name));

const CASES = [
  { name: 'opened as a file', address: async () => `file://${path.join(folder, 'index.html')}`,
    ja: './run web', en: 'static web server' },
  { name: 'program missing', ja: program, en: 'was not found',
    address: async (serve) => serve(await siteWith('missing', (copy) =>
      rm(path.join(copy, program)))) },
  { name: 'program broken', ja: '読み込めませんでした', en: 'could not be loaded',
    address: async (serve) => serve(await siteWith('broken', (copy) =>
      writeFile(path.join(copy, program), 'not a program'))) },
  { name: 'browser without WebAssembly', ja: 'WebAssembly', en: 'does not run WebAssembly',
    address: async (serve) => serve(folder), initScript: () => { delete window.WebAssembly; } },
];

const servers = [];
const serve = async (site) => {
  const server = await serveSite(site);
  servers.push(server);
  return server.url;
};

try {
  for (const { name, address, ja, en, initScript } of CASES) {
    const shown = await problemShown(await address(serve), { initScript });
    if (!shown.visible || !shown.ja.includes(ja) || !shown.en.includes(en) ||
        shown.loadingLineLeft) {
      failures.push(`${name}: the page showed ${JSON.stringify(shown)}, not a message saying ` +
                    `"${ja}" and "${en}" in place of the loading line`);
    }
  }

  // 400 kbit/s: the loading line shows at once and counts the program in.
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 100, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8,
  });
  const started = Date.now();
  page.goto(await serve(folder)).catch(() => {});
  const lines = [];
  let firstLineAfter = null;
  while (Date.now() - started < 20000) {
    const state = await page.evaluate(() => ({
      line: document.getElementById('status')?.checkVisibility()
        ? document.getElementById('status').textContent : null,
      window: document.querySelector('.window:not([hidden])') !== null,
    })).catch(() => ({ line: null, window: false }));
    if (state.line !== null) {
      firstLineAfter ??= Date.now() - started;
      if (lines.at(-1) !== state.line) lines.push(state.line);
    }
    if (state.window) break;
    await sleep(50);
  }
  const counts = lines.map((line) => Number(/program (\d+)/.exec(line)?.[1] ?? -1));
  const counting = counts.filter((kib, i) => i > 0 && kib > counts[i - 1]).length;
  if (firstLineAfter === null || firstLineAfter > 1500) {
    failures.push(`at 400 kbit/s the loading line showed ${firstLineAfter ?? 'never'} ms after ` +
                  `navigation, not at once`);
  } else if (counting < 5) {
    failures.push(`at 400 kbit/s the loading line did not count the program in: it read ` +
                  `${JSON.stringify(lines)}`);
  }
  if (!(await page.locator('.window:not([hidden])').count())) {
    failures.push('at 400 kbit/s no window opened within 20 s');
  } else if (await page.locator('#status').isVisible()) {
    failures.push('the loading line stayed once the first window showed');
  }
  await context.close();
} finally {
  await browser.close();
  for (const server of servers) await server.close();
  await rm(scratch, { recursive: true, force: true });
}

if (failures.length) {
  console.error(`web_start: ${failures.join('\n')}`);
  process.exit(1);
}
console.log('web_start: passed');
