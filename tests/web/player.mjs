// A person at the page: sees windows, boxes and pictures as drawn, and uses the mouse, a finger
// and the keyboard. Each failure says what the player would have seen.
import { PNG } from 'pngjs';

export class Failure extends Error {}

const SILVER = [192, 192, 192];  // the pictures' background
const LEAST_PICTURE = 150;       // silver pixels that make a picture rather than a speck

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page before its own scripts: counts the timers and animation frames it has
// scheduled and not yet run or cancelled, so that a test can tell an idle page from a polling one.
export function countScheduled() {
  const pending = { timers: new Set(), frames: new Set() };
  const { setTimeout, clearTimeout, setInterval, requestAnimationFrame } = window;
  window.setTimeout = (callback, delay, ...rest) => {
    const id = setTimeout((...args) => {
      pending.timers.delete(id);
      callback(...args);
    }, delay, ...rest);
    pending.timers.add(id);
    return id;
  };
  window.clearTimeout = (id) => {
    pending.timers.delete(id);
    clearTimeout(id);
  };
  window.setInterval = (callback, delay, ...rest) => {
    const id = setInterval(callback, delay, ...rest);
    pending.timers.add(id);  // never done until cleared
    return id;
  };
  window.requestAnimationFrame = (callback) => {
    const id = requestAnimationFrame((time) => {
      pending.frames.delete(id);
      callback(time);
    });
    pending.frames.add(id);
    return id;
  };
  window.scheduledByPage = () => ({ timers: pending.timers.size, frames: pending.frames.size });
}

export class Player {
  constructor(page) {
    this.page = page;
  }

  // What the page shows: each open window by its caption and first texts, error boxes, and the
  // ended page, for failure messages.
  async describe() {
    return this.page.evaluate(() => {
      const texts = (element) =>
        [...element.querySelectorAll('.label, button:not(.close), input')]
          .filter((e) => !e.hidden && e.offsetParent !== null)
          .map((e) => (e.tagName === 'INPUT' ? `[${e.value}]` : e.textContent))
          .join(' ');
      const shown = [...document.querySelectorAll('.window:not([hidden])')].map(
        (w) => `window "${w.querySelector('.title').textContent}": ${texts(w)}`);
      document.querySelectorAll('.errorbox').forEach((box) =>
        shown.push(`error box "${box.querySelector('.message').textContent}"`));
      const ended = document.getElementById('ended');
      if (ended && !ended.hidden) shown.push(`the page "${ended.innerText.replace(/\s+/g, ' ')}"`);
      return shown.length ? shown.join('; ') : 'nothing';
    });
  }

  // Waits for an open window that shows the text, and answers it.
  async awaitWindow(text, timeoutMs, after) {
    const window = this.window(text);
    try {
      await window.waitFor({ state: 'visible', timeout: timeoutMs });
    } catch {
      throw new Failure(`after ${after}, no window saying "${text}" opened within ` +
                        `${timeoutMs / 1000} s; the page showed ${await this.describe()}`);
    }
    return window;
  }

  async awaitGone(text, timeoutMs, after) {
    try {
      await this.window(text).waitFor({ state: 'hidden', timeout: timeoutMs });
    } catch {
      throw new Failure(`after ${after}, the window saying "${text}" was still open ` +
                        `${timeoutMs / 1000} s later; the page showed ${await this.describe()}`);
    }
  }

  // Fails unless every text the page draws now comes from the page's own web fonts: a font
  // installed on this machine may be missing, or different, on a visitor's.
  async expectOwnFonts(when) {
    const cdp = await this.page.context().newCDPSession(this.page);
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId,
                                                                 selector: 'body *' });
    const system = new Set();
    for (const nodeId of nodeIds) {
      const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      for (const font of fonts) if (!font.isCustomFont) system.add(font.familyName);
    }
    await cdp.detach();
    if (system.size > 0) {
      throw new Failure(`${when}, the page drew text in fonts of this machine: ` +
                        `${[...system].join(', ')}`);
    }
  }

  // Fails unless the page has nothing scheduled: no timer, no animation frame.
  async expectIdle(when) {
    const { timers, frames } = await this.page.evaluate(() => window.scheduledByPage());
    if (timers !== 0 || frames !== 0) {
      throw new Failure(`${when}, with nothing due, the page kept ${timers} timers and ` +
                        `${frames} animation frames scheduled`);
    }
  }

  window(text) {
    return this.page.locator('.window:not([hidden])').filter({ hasText: text });
  }

  // The text box drawn to the right of a label, as a player reads it.
  async boxBeside(window, label) {
    return (await this.boxNextTo(window, label)).value;
  }

  // That box's text and where it is on the page.
  async boxNextTo(window, label) {
    const found = await window.evaluate((frame, label) => {
      const caption = [...frame.querySelectorAll('.label')].find((l) => l.textContent === label);
      if (!caption) return null;
      const at = caption.getBoundingClientRect();
      const middle = (at.top + at.bottom) / 2;
      const boxes = [...frame.querySelectorAll('input')]
        .map((box) => ({ box, rect: box.getBoundingClientRect() }))
        .filter(({ rect }) => rect.left >= at.left && rect.top <= middle && rect.bottom >= middle)
        .sort((a, b) => a.rect.left - b.rect.left);
      if (!boxes.length) return null;
      const { x, y, width, height } = boxes[0].rect;
      return { value: boxes[0].box.value, x, y, width, height };
    }, label);
    if (found === null) throw new Failure(`no box showed beside "${label}"`);
    return found;
  }

  // What has the keyboard focus: a button by its caption, a box by the label to its left.
  async focused() {
    return this.page.evaluate(() => {
      const element = document.activeElement;
      if (element.tagName === 'BUTTON') return element.textContent;
      if (element.tagName !== 'INPUT') return `nothing (${element.tagName})`;
      const at = element.getBoundingClientRect();
      const middle = (at.top + at.bottom) / 2;
      const labels = [...element.closest('.window').querySelectorAll('.label')]
        .map((label) => ({ label, rect: label.getBoundingClientRect() }))
        .filter(({ rect }) => rect.left < at.left && rect.top <= middle && rect.bottom >= middle)
        .sort((a, b) => b.rect.left - a.rect.left);
      return labels.length ? `the box beside ${labels[0].label.textContent}` : 'an unlabelled box';
    });
  }

  // A press and a release of the left button at the middle of a button drawn with the caption.
  async press(window, caption) {
    const button = window.getByRole('button', { name: caption, exact: true });
    const box = await button.boundingBox();
    if (!box) {
      throw new Failure(`no button "${caption}" showed; the page showed ${await this.describe()}`);
    }
    await this.click(box.x + box.width / 2, box.y + box.height / 2);
  }

  async click(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.mouse.up();
  }

  // The pictures showing in the window's client area, found by their silver backgrounds in a
  // screenshot: page rectangles, largest first.
  async pictures(window) {
    const client = window.locator('.client');
    const origin = await client.boundingBox();
    const png = PNG.sync.read(await client.screenshot({ animations: 'disabled' }));
    const { width, height, data } = png;
    const scale = png.width / origin.width;
    const silver = new Uint8Array(width * height);
    for (let i = 0; i < width * height; ++i) {
      silver[i] = data[i * 4] === SILVER[0] && data[i * 4 + 1] === SILVER[1] &&
                  data[i * 4 + 2] === SILVER[2] ? 1 : 0;
    }
    const found = [];
    const stack = [];
    for (let start = 0; start < silver.length; ++start) {
      if (silver[start] !== 1) continue;
      let left = width, top = height, right = 0, bottom = 0, count = 0;
      silver[start] = 2;
      stack.push(start);
      while (stack.length) {
        const i = stack.pop();
        const x = i % width;
        const y = (i - x) / width;
        ++count;
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
        for (const n of [x > 0 ? i - 1 : -1, x < width - 1 ? i + 1 : -1, i - width, i + width]) {
          if (n >= 0 && n < silver.length && silver[n] === 1) {
            silver[n] = 2;
            stack.push(n);
          }
        }
      }
      if (count >= LEAST_PICTURE) {
        found.push({
          x: origin.x + left / scale, y: origin.y + top / scale,
          width: (right - left + 1) / scale, height: (bottom - top + 1) / scale, count,
        });
      }
    }
    return found.sort((a, b) => b.count - a.count);
  }
}

export const middleOf = (r) => [r.x + r.width / 2, r.y + r.height / 2];
