// Debian's Firefox ESR, headless, driven over WebDriver BiDi: the page calls of engines.mjs.
import { cpSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { ScriptedPage } from './scripted_page.mjs';

export const FIREFOX = '/usr/bin/firefox-esr';

const OPTIONS = {
  browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi',
  // A content process started ahead for a tab no test opens costs each Firefox half a second
  // of a core.
  extraPrefsFirefox: { 'dom.ipc.processPrelaunch.enabled': false },
};

// A Firefox started once on an empty profile, so that the run's other Firefoxes start from a
// copy of what its first start made, at about half the cost of making it each time.
export async function makeTemplateProfile(folder) {
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  const browser = await puppeteer.launch({ ...OPTIONS, userDataDir: folder });
  const context = await browser.createBrowserContext();
  await (await context.newPage()).goto('about:blank');
  await context.close();
  await browser.close();
}

// A Firefox of the test's own, on a copy of the run's template profile where there is one
// (MOKOPON_FIREFOX_PROFILE), else on a new profile.
export async function launch() {
  const template = process.env.MOKOPON_FIREFOX_PROFILE;
  const profile = template ? mkdtempSync(path.join(os.tmpdir(), 'mokopon-firefox-')) : undefined;
  if (profile) {
    cpSync(template, profile, { recursive: true });
    process.once('exit', () => rmSync(profile, { recursive: true, force: true }));
  }
  const browser = await puppeteer.launch({ ...OPTIONS, userDataDir: profile });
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
