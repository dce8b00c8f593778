// A person at the page: sees windows, boxes and pictures as drawn, and uses the mouse, a finger
// and the keyboard. Each failure says what the player would have seen.
export class Failure extends Error {}

const SILVER = [192, 192, 192];  // the pictures' background
const LEAST_PICTURE = 150;       // silver pixels that make a picture rather than a speck

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const POLL_MS = 20;

// Polls a condition in the page until it holds, and answers what it returned. A page going to
// a new address in the meantime cannot answer: it is asked again, until the time is up.
export async function until(page, condition, arg, timeoutMs) {
  const start = Date.now();
  for (;;) {
    let result = null;
    let error = null;
    try {
      result = await page.evaluate(condition, arg);
    } catch (thrown) {
      error = thrown;
    }
    if (result) return result;
    if (Date.now() - start > timeoutMs) {
      if (error) throw error;
      return null;
    }
    await sleep(POLL_MS);
  }
}

// The open window showing the text: its element's id, or null.
function windowShowing(text) {
  return [...document.querySelectorAll('.window:not([hidden])')]
    .find((w) => w.textContent.includes(text) ||
                 [...w.querySelectorAll('input')].some((i) => i.value.includes(text)))?.id ?? null;
}

// A window's control by what a player reads on it: a button by its caption (or its name, for
// the close box), a box by the label drawn to its left.
function controlIn({ window, button, label }) {
  const frame = document.getElementById(window);
  if (!frame || frame.hidden) return null;
  if (button !== undefined) {
    return [...frame.querySelectorAll('button')]
      .find((b) => (b.getAttribute('aria-label') ?? b.textContent) === button) ?? null;
  }
  const caption = [...frame.querySelectorAll('.label')].find((l) => l.textContent === label);
  if (!caption) return null;
  const at = caption.getBoundingClientRect();
  const middle = (at.top + at.bottom) / 2;
  return [...frame.querySelectorAll('input')]
    .map((box) => ({ box, rect: box.getBoundingClientRect() }))
    .filter(({ rect }) => rect.left >= at.left && rect.top <= middle && rect.bottom >= middle)
    .sort((a, b) => a.rect.left - b.rect.left)[0]?.box ?? null;
}

// In the page: whether a change the page's record holds (recordChanges in before_page.mjs) is
// one of the window's: a value given to the box beside `label`, or else a picture shown or hidden.
function changeOf({ window, label }) {
  const box = label === undefined ? null : controlIn({ window, label });
  return (change) => (box ? change.element === box && 'value' in change
    : 'hidden' in change && change.element.classList.contains('picture') &&
      change.element.closest(`#${window} .client`) !== null);
}
const changesIn = `(query) => {
  const controlIn = ${controlIn};
  const ofIt = (${changeOf})(query);
  const plain = ({ value, hidden, at }) => ({ value, hidden, at });
  const wanted = (change) => ofIt(change) && change.at >= query.since &&
    (query.value === undefined || change.value === query.value) &&
    (query.hidden === undefined || change.hidden === query.hidden);
  return query.wait ? testChangeCame(wanted).then(plain) : testChanges.filter(wanted).map(plain);
}`;

export class Player {
  // `page` is an engine's page (engines.mjs).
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
    const window = await until(this.page, windowShowing, text, timeoutMs);
    if (!window) {
      throw new Failure(`after ${after}, no window saying "${text}" opened within ` +
                        `${timeoutMs / 1000} s; the page showed ${await this.describe()}`);
    }
    return window;
  }

  async awaitGone(text, timeoutMs, after) {
    const gone = await until(this.page, `(text) => (${windowShowing})(text) === null`, text,
                             timeoutMs);
    if (!gone) {
      throw new Failure(`after ${after}, the window saying "${text}" was still open ` +
                        `${timeoutMs / 1000} s later; the page showed ${await this.describe()}`);
    }
  }

  async isShowing(text) {
    return (await this.page.evaluate(windowShowing, text)) !== null;
  }

  // Fails unless every text the page draws now comes from the page's own web fonts: a font
  // installed on this machine may be missing, or different, on a visitor's. Only Chromium says
  // which fonts it really drew with; elsewhere every face the page draws in must be one of its
  // own, loaded (a glyph missing from it would still fall back unseen: Chromium catches that).
  async expectOwnFonts(when) {
    const system = new Set();
    if (this.page.platformFonts) {
      for (const fonts of await this.page.platformFonts('body *')) {
        for (const font of fonts) if (!font.own) system.add(font.family);
      }
    } else {
      const notOwn = await this.page.evaluate(async () => {
        await document.fonts.ready;
        // A family comes in parts (the first window's characters, then the rest): the parts
        // that hold an element's characters must have loaded.
        const own = new Set([...document.fonts].map((f) => f.family.replace(/['"]/g, '')));
        const wrong = new Set();
        for (const element of document.querySelectorAll('body *')) {
          if (!element.checkVisibility() || !element.childNodes.length) continue;
          const text = [...element.childNodes].filter((n) => n.nodeType === 3)
            .map((n) => n.data).join('').trim();
          if (!text) continue;
          const first = getComputedStyle(element).fontFamily.split(',')[0].replace(/['"]/g, '')
            .trim();
          if (!own.has(first) || !document.fonts.check(`16px "${first}"`, text)) {
            wrong.add(first);
          }
        }
        return [...wrong];
      });
      notOwn.forEach((family) => system.add(family));
    }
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

  // A control's rectangle on the page, its text and state; null when it does not show.
  async control(window, which) {
    return this.page.evaluate(`(query) => {
      const element = (${controlIn})(query);
      if (!element || !element.checkVisibility()) return null;
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height, value: element.value ?? element.textContent,
               disabled: element.disabled === true };
    }`, { window, ...which });
  }

  // The text box drawn to the right of a label, as a player reads it.
  async boxBeside(window, label) {
    return (await this.boxNextTo(window, label)).value;
  }

  // That box's text and where it is on the page.
  async boxNextTo(window, label) {
    const found = await this.control(window, { label });
    if (found === null) throw new Failure(`no box showed beside "${label}"`);
    return found;
  }

  // What has the keyboard focus: a button by its caption, a box by the label to its left, or a
  // window itself, none of its controls having it.
  async focused() {
    return this.page.evaluate(() => {
      const element = document.activeElement;
      if (element.tagName === 'BUTTON') return element.textContent;
      if (element.classList.contains('client')) return 'the window itself';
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

  // The changes the page's record holds for the window since the page's time `since`: each value
  // given to the box beside `label`, or each picture shown or hidden; each { value or hidden, at }.
  recorded(window, { label, since = 0 } = {}) {
    return this.page.evaluate(changesIn, { window, label, since });
  }

  // Waits for the record to hold such a change, one with the `value` or `hidden` given, and
  // answers it; null when none has come within the time.
  async awaitRecorded(window, { label, since = 0, value, hidden }, timeoutMs) {
    let timer;
    const late = new Promise((resolve) => { timer = setTimeout(() => resolve(null), timeoutMs); });
    const came = this.page.evaluate(changesIn, { window, label, since, value, hidden, wait: true });
    try {
      return await Promise.race([came, late]);
    } finally {
      clearTimeout(timer);
    }
  }

  // The button drawn with the caption, or a failure saying what showed instead.
  async button(window, caption) {
    const button = await this.control(window, { button: caption });
    if (!button) {
      throw new Failure(`no button "${caption}" showed; the page showed ${await this.describe()}`);
    }
    return button;
  }

  // A press and a release of the left button at the middle of a button drawn with the caption.
  async press(window, caption) {
    await this.click(...middleOf(await this.button(window, caption)));
  }

  async click(x, y) {
    await this.page.click(x, y);
  }

  // The pictures showing in the window's client area, found by their silver backgrounds in a
  // screenshot: page rectangles, largest first.
  async pictures(window) {
    const origin = await this.page.evaluate((id) => {
      const { x, y, width, height } = document.querySelector(`#${id} .client`)
        .getBoundingClientRect();
      return { x, y, width, height };
    }, window);
    const png = await this.page.screenshot({ clip: origin });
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
