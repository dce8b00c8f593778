// WebKitGTK's MiniBrowser, the engine of Safari, driven through Debian's WebKitWebDriver on a
// display of its own (Xvfb): the page calls of engines.mjs. Each page is a MiniBrowser of its
// own. GTK scales a whole display, by whole numbers only: a page at 2× gets a driver started
// for it, and 1.5× cannot be had at all. MiniBrowser's toolbar keeps its window at least
// LEAST_WIDTH CSS pixels wide, wider than a phone held upright.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { Builder, Key, error as webDriverError } from 'selenium-webdriver';
import Input from 'selenium-webdriver/lib/input.js';
import { PNG } from 'pngjs';
import { callOf } from './engines.mjs';

export const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const DRIVER = '/usr/bin/WebKitWebDriver';
const START_MS = 20000;
const RESIZE_MS = 10000;
export const LEAST_WIDTH = 447;
// MiniBrowser's toolbar, and more than any bars it has at any scale.
const MOST_BARS = 200;

// This test's drivers listen on a loopback address of its own, made from its process id: a port
// found free on an address tests share could be taken by another test's driver before this
// one's had started, and this test would then drive the other's browser.
const HOST = `127.${(process.pid >> 16) & 255}.${(process.pid >> 8) & 255}.${process.pid & 255}`;

const freePort = () => new Promise((resolve, reject) => {
  const server = createServer().listen(0, HOST, () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  }).on('error', reject);
});

async function startDisplay(processes) {
  // Room for the largest page at 2×, bars and all.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2800x2600x24', '-nolisten',
                             'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  processes.push(xvfb);
  const display = await new Promise((resolve, reject) => {
    let said = '';
    xvfb.stdio[3].on('data', (data) => {
      said += data;
      if (said.endsWith('\n')) resolve(`:${said.trim()}`);
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb stopped (${code}) before it showed`)));
  });
  // A window manager, which makes each MiniBrowser the active window, as a player's is: an
  // inactive window draws a selection in other colours.
  const manager = spawn('openbox', ['--startup', 'echo managing'], {
    env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'ignore'] });
  processes.push(manager);
  await new Promise((resolve, reject) => {
    manager.stdout.once('data', resolve);
    manager.once('exit', (code) => reject(new Error(`openbox stopped (${code})`)));
  });
  return display;
}

// A WebKitWebDriver on the display, answering on its port, and what it and its MiniBrowsers
// last said.
async function startDriver(display, scale, processes) {
  const port = await freePort();
  const driver = spawn(DRIVER, [`--host=${HOST}`, `--port=${port}`], {
    env: { ...process.env, DISPLAY: display, GDK_SCALE: String(scale), GDK_BACKEND: 'x11' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  processes.push(driver);
  let said = '';
  driver.stderr.on('data', (data) => { said = (said + data).slice(-4000); });
  const url = `http://${HOST}:${port}`;
  for (const started = Date.now(); Date.now() - started < START_MS;) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver stopped (${driver.exitCode})`);
    const ready = await fetch(`${url}/status`).then((r) => r.ok, () => false);
    if (ready) return { url, said: () => said.trim() || 'nothing' };
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`WebKitWebDriver did not answer within ${START_MS / 1000} s`);
}

export async function launch() {
  const processes = [];
  // A test that dies leaves no display or browser behind.
  process.once('exit', () => processes.forEach((child) => child.kill()));
  const display = await startDisplay(processes);
  // A WebKitWebDriver holds one session at a time: a page opened beside another at the same
  // scale gets a driver of its own.
  const drivers = new Map();  // scale -> [{ driver, free }]
  const pages = new Set();
  const driverFor = (scale) => {
    const own = drivers.get(scale) ?? [];
    drivers.set(scale, own);
    const free = own.find((driver) => driver.free);
    if (free) return free;
    const started = { driver: startDriver(display, scale, processes), free: true };
    own.push(started);
    return started;
  };
  return {
    name: 'WebKit',
    async open({ width, height, scale = 1, touch = false }) {
      if (!Number.isInteger(scale) || width < LEAST_WIDTH) {
        throw new Error(`MiniBrowser cannot show a page ${width} wide at ${scale}×: its ` +
                        `pages are ${LEAST_WIDTH} wide or more, at whole-number scales`);
      }
      const held = driverFor(scale);
      held.free = false;
      const { url, said } = await held.driver;
      // A MiniBrowser gone before the test has asked anything of its page is the environment
      // failing to start, not the page: another is started, twice at most, and the log says so.
      for (let tries = 1; ; ++tries) {
        const driver = await new Builder().usingServer(url).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        }).build();
        const page = new WebKitPage(driver, touch, () => {
          pages.delete(page);
          held.free = true;
        });
        pages.add(page);
        try {
          // No time limit on a script: the driver would keep it with a timer in the page
          // itself, where the test's clock and counters would take it for the page's own.
          await driver.manage().setTimeouts({ script: null });
          await page.resize(width, height);
          return page;
        } catch (error) {
          if (!(error instanceof webDriverError.NoSuchSessionError) || tries === 3) throw error;
          pages.delete(page);
          console.error(`WebKit: the MiniBrowser went away as it started (${error.message}), ` +
                        `so another starts. WebKitWebDriver had said: ${said()}`);
        }
      }
    },
    async close() {
      for (const page of [...pages]) await page.close().catch(() => {});
      for (const child of processes) child.kill();
    },
  };
}

const KEYS = { Tab: Key.TAB, Enter: Key.ENTER };

// In the page: each size it hears of, with its window's size when it heard it. Answers its
// size and its window's now.
function hearSizes() {
  if (!window.testSizes) {
    window.testSizes = { heard: [], waiting: new Set() };
    addEventListener('resize', () => {
      const size = [innerWidth, innerHeight, outerWidth, outerHeight];
      testSizes.heard.push(size);
      testSizes.waiting.forEach((wait) => wait(size));
    });
  }
  return [innerWidth, innerHeight, outerWidth, outerHeight];
}
const heardSoFar = () => testSizes.heard.length;
// The first size the page heard with its window at width × height, from the `from`th on.
const sizeHeard = ([width, height, from]) => new Promise((heard) => {
  const fits = (size) => size[2] === width && size[3] === height;
  const found = testSizes.heard.slice(from).find(fits);
  if (found) {
    heard(found);
    return;
  }
  const wait = (size) => {
    if (!fits(size)) return;
    testSizes.waiting.delete(wait);
    heard(size);
  };
  testSizes.waiting.add(wait);
});

// The promise's answer, or the error `late` makes when it has none within ms.
function within(promise, ms, late) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(late()), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

class WebKitPage {
  constructor(driver, touch, closed) {
    this.driver = driver;
    this.touch = touch;
    this.closed = closed;
    this.pointer = [0, 0];
  }

  async goto(url) { await this.driver.get(url); }
  async reload() { await this.driver.navigate().refresh(); }
  evaluate(fn, arg) { return this.driver.executeScript(`return ${callOf(fn, arg)}`); }
  async evaluateSource(text) { await this.driver.executeScript(text); }

  actions() { return this.driver.actions({ async: true }); }
  async mouseMove(x, y, steps = 1) {
    const [fromX, fromY] = this.pointer;
    let actions = this.actions();
    for (let i = 1; i <= steps; ++i) {
      actions = actions.move({ x: Math.round(fromX + (x - fromX) * i / steps),
                               y: Math.round(fromY + (y - fromY) * i / steps),
                               origin: 'viewport' });
    }
    await actions.perform();
    this.pointer = [x, y];
  }
  async mouseDown() { await this.actions().press().perform(); }
  async mouseUp() { await this.actions().release().perform(); }
  async click(x, y) {
    await this.actions().move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' })
      .press().release().perform();
    this.pointer = [x, y];
  }
  async tap(x, y) {
    const finger = new Input.Pointer('finger', Input.Pointer.Type.TOUCH);
    await this.actions().insert(finger,
      finger.move({ x: Math.round(x), y: Math.round(y), origin: Input.Origin.VIEWPORT }),
      finger.press(), finger.release()).perform();
  }
  async press(key) {
    if (key === 'Control+A') {
      await this.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform();
      return;
    }
    await this.actions().sendKeys(KEYS[key] ?? key).perform();
  }
  async insertText(text) { await this.actions().sendKeys(text).perform(); }

  // What the page has changed is painted by the next frame but one, and a layer of its own (a
  // box placed by a transform) may come a frame after the rest: the picture is taken again until
  // two in a row agree.
  async screenshot({ clip } = {}) {
    let shot = null;
    for (let tries = 0; ; ++tries) {
      if (tries === 10) {
        throw new Error('WebKit painted the page differently in each of ten pictures in a row');
      }
      await this.evaluate(() => new Promise((painted) =>
        requestAnimationFrame(() => requestAnimationFrame(() => painted(true)))));
      const again = await this.driver.takeScreenshot();
      if (again === shot) break;
      shot = again;
    }
    const whole = PNG.sync.read(Buffer.from(shot, 'base64'));
    if (!clip) return whole;
    const ratio = await this.evaluate(() => devicePixelRatio);
    const [left, top] = [Math.round(clip.x * ratio), Math.round(clip.y * ratio)];
    const part = new PNG({ width: Math.round(clip.width * ratio),
                           height: Math.round(clip.height * ratio) });
    PNG.bitblt(whole, part, left, top, part.width, part.height, 0, 0);
    return part;
  }

  // The window's size less MiniBrowser's own bars: the viewport asked for. The page hears of
  // its window's new size some time after the window has it, later on a busy machine, and a size
  // read in between pairs the new window with the old page: each size is taken from the page's
  // own resize event for the window asked, and every window size is checked before it is asked.
  async resize(width, height) {
    const window = this.driver.manage().window();
    const history = [];
    const failure = (why) => new Error(`MiniBrowser's page could not be made ${width} × ` +
      `${height}: ${why}; ${history.join(', ') || 'nothing asked'}`);
    let [innerWidth, innerHeight, outerWidth, outerHeight] = await this.evaluate(hearSizes);
    for (let tries = 0; innerWidth !== width || innerHeight !== height; ++tries) {
      // The bars as the last size the page heard shows them, none before it has heard one.
      const bars = this.bars ?? [0, 0];
      const asked = { width: width + bars[0], height: height + bars[1] };
      if (tries === 4) throw failure('it never came to the size asked');
      if (bars.some((bar) => !Number.isInteger(bar) || bar < 0 || bar > MOST_BARS)) {
        throw failure(`its bars would be ${bars.join(' × ')}`);
      }
      if (asked.width < LEAST_WIDTH) {
        throw failure(`its window would be ${asked.width} wide, under the ${LEAST_WIDTH} ` +
                      'MiniBrowser keeps it to');
      }
      if (asked.width !== outerWidth || asked.height !== outerHeight) {
        const heard = await this.evaluate(heardSoFar);
        const got = await window.setRect(asked);
        history.push(`the window asked for ${asked.width} × ${asked.height} became ` +
                     `${got.width} × ${got.height}`);
        // A window kept at the size it had makes the page hear nothing.
        if (got.width !== outerWidth || got.height !== outerHeight) {
          [innerWidth, innerHeight, outerWidth, outerHeight] = await within(
            this.evaluate(sizeHeard, [got.width, got.height, heard]), RESIZE_MS,
            () => failure(`the page heard of no window ${got.width} × ${got.height} in ` +
                          `${RESIZE_MS / 1000} s`));
        }
      }
      history.push(`the page ${innerWidth} × ${innerHeight} in it`);
      this.bars = [outerWidth - innerWidth, outerHeight - innerHeight];
    }
  }

  async close() {
    this.closed();
    await this.driver.quit();
  }

  // WebDriver asks the accessibility tree for one element's role and name at a time: each
  // element showing is asked.
  async textboxNames() {
    const elements = await this.driver.executeScript(() =>
      [...document.querySelectorAll('body *')].filter((e) => e.checkVisibility()));
    const names = [];
    for (const element of elements) {
      if ((await element.getAriaRole()) === 'textbox') {
        names.push(await element.getAccessibleName());
      }
    }
    return names;
  }
}
