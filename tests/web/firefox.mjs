// Debian's Firefox ESR, headless, driven over WebDriver BiDi: the page calls of engines.mjs.
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { callOf } from './engines.mjs';

export const FIREFOX = '/usr/bin/firefox-esr';

export async function launch() {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi',
  });
  return {
    name: 'Firefox',
    async open({ width, height, scale = 1, touch = false }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch });
      return new FirefoxPage(page, context);
    },
    close: () => browser.close(),
  };
}

class FirefoxPage {
  constructor(page, context) {
    this.page = page;
    this.context = context;
  }

  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  evaluate(fn, arg) { return this.page.evaluate(callOf(fn, arg)); }
  evaluateSource(text) { return this.page.evaluate(text); }

  async mouseMove(x, y, steps = 1) { await this.page.mouse.move(x, y, { steps }); }
  async mouseDown() { await this.page.mouse.down(); }
  async mouseUp() { await this.page.mouse.up(); }
  async click(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.mouse.up();
  }
  async tap(x, y) { await this.page.touchscreen.tap(x, y); }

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
