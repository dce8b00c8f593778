// Debian's Firefox ESR, headless, driven over WebDriver BiDi: the page calls of engines.mjs.
import { once } from 'node:events';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { ScriptedPage } from './scripted_page.mjs';

export const FIREFOX = '/usr/bin/firefox-esr';

const OPTIONS = {
  browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi',
  // A content process started ahead for a tab no test opens costs each Firefox a core's time
  // for nothing.
  extraPrefsFirefox: { 'dom.ipc.processPrelaunch.enabled': false },
};

// The run's shared Firefox where there is one (shared_browser.mjs), else one of the test's own.
// Firefox holds one WebDriver session at a time: the tests that share one take turns (ctest's
// RESOURCE_LOCK), each in contexts of its own, which it closes before it ends its session.
export async function launch() {
  const shared = process.env.MOKOPON_SHARED_BROWSER;
  const browser = shared
    ? await puppeteer.connect({ browserWSEndpoint: readFileSync(shared, 'utf8').trim(),
                                protocol: 'webDriverBiDi' })
    : await puppeteer.launch(OPTIONS);
  // Every context but the browser's own, which the next test on the shared Firefox must not
  // find: at the start, what a test that was stopped left open could come up over this test's.
  const closeTestContexts = async () => {
    for (const context of browser.browserContexts().slice(1)) await context.close();
  };
  if (shared) await closeTestContexts();
  return {
    name: 'Firefox',
    async open({ width, height, scale = 1, touch = false }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch });
      return new FirefoxPage(page, context);
    },
    async close() {
      if (!shared) return browser.close();
      await closeTestContexts();
      return browser.disconnect();
    },
  };
}

// A Firefox for the tests of a run to share, on a profile of its own: its address, and how to
// close it. Starting one costs seconds of a core.
export async function serve() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'mokopon-firefox-'));
  const browser = await puppeteer.launch({ ...OPTIONS, userDataDir: profile });
  const address = browser.wsEndpoint();
  const firefox = browser.process();
  await browser.disconnect();
  return {
    address,
    async close() {
      const exited = once(firefox, 'exit');
      firefox.kill();
      await exited;
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

class FirefoxPage extends ScriptedPage {
  constructor(page, context) {
    super(page);
    this.context = context;
  }

  async press(key) {
    if (key === 'Control+A') {
      await this.page.keyboard.down('Control');
      await this.page.keyboard.press('a');
      await this.page.keyboard.up('Control');
      return;
    }
    await this.page.keyboard.press(key);
  }
  async insertText(text) { await this.page.keyboard.type(text); }

  async screenshot({ clip } = {}) {
    return PNG.sync.read(Buffer.from(await this.page.screenshot({ clip })));
  }

  async resize(width, height) {
    await this.page.setViewport({ ...this.page.viewport(), width, height });
  }
  close() { return this.context.close(); }

  // BiDi gives no accessibility tree to read, but finds nodes by the role and name the tree
  // gives them: each text box is looked for under each of the names a test expects.
  async textboxNames(expected) {
    const boxes = await this.page.$$('::-p-aria([role="textbox"])');
    const names = boxes.map(() => '(a name not expected)');
    for (const name of new Set(expected)) {
      for (const found of await this.page.$$(`::-p-aria(${name}[role="textbox"])`)) {
        for (const [i, box] of boxes.entries()) {
          if (await box.evaluate((a, b) => a === b, found)) names[i] = name;
        }
      }
    }
    return names;
  }
}
