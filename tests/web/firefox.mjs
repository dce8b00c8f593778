// Debian's Firefox ESR, headless, driven over WebDriver BiDi: the page calls of engines.mjs.
import { readFileSync, rmSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { ScriptedPage } from './scripted_page.mjs';

export const FIREFOX = '/usr/bin/firefox-esr';

const OPTIONS = {
  browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi',
};

// A Firefox for the tests of a run to share, one test at a time: Firefox holds one WebDriver
// session, and a session ends when its test lets go.
export async function serve() {
  const browser = await puppeteer.launch(OPTIONS);
  const address = browser.wsEndpoint();
  const firefox = browser.process();
  // The profile Puppeteer made for it, which it removes only when it closes Firefox itself.
  const profile = firefox.spawnargs.includes('--profile')
    ? firefox.spawnargs[firefox.spawnargs.indexOf('--profile') + 1] : null;
  await browser.disconnect();
  const exited = new Promise((resolve) => firefox.once('exit', resolve));
  return {
    address,
    async close() {
      firefox.kill();
      await exited;
      if (profile) rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The run's shared Firefox where there is one, else one of the test's own.
export async function launch() {
  const shared = process.env.MOKOPON_SHARED_BROWSER;
  const browser = shared
    ? await puppeteer.connect({ ...OPTIONS, browserWSEndpoint: readFileSync(shared, 'utf8').trim() })
    : await puppeteer.launch(OPTIONS);
  const contexts = new Set();
  return {
    name: 'Firefox',
    async open({ width, height, scale = 1, touch = false }) {
      const context = await browser.createBrowserContext();
      contexts.add(context);
      const page = await context.newPage();
      // In a shared Firefox the new tab may open behind another test's, where its frames wait.
      await page.bringToFront();
      await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch });
      return new FirefoxPage(page, context);
    },
    async close() {
      if (!shared) return browser.close();
      for (const context of contexts) await context.close().catch(() => {});
      return browser.disconnect();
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
