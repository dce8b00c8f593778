// Holds the page's real rendering of a window against the design: the window's caption and
// place, and for every control its place, text, ink, colour, font and picture, read from a
// screenshot and from the fonts the browser drew with, on any engine (engines.mjs). Each
// difference is worded as a designer would see it, and leaves a screenshot with the designed
// rectangles drawn on it.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { readBitmap } from './bitmap.mjs';

const LEAST_INK = 6;  // pixels in the designed colour that make a text rather than a speck
const MARK = [255, 0, 0];  // the designed rectangles on failure screenshots

export function loadDesign(file) {
  return JSON.parse(readFileSync(file, 'utf8'));
}

const rgbText = ([r, g, b]) => `(${r}, ${g}, ${b})`;
const inside = (inner, outer, reach, below) =>
  inner.left >= outer.left - reach && inner.top >= outer.top - reach &&
  inner.right <= outer.right + reach && inner.bottom <= outer.bottom + below;
const rectText = (r) => `${r.left},${r.top} to ${r.right},${r.bottom}`;
const designedRect = (c) => ({ left: c.left, top: c.top, right: c.left + c.width,
                               bottom: c.top + c.height });

// A pixel of a text drawn in `ink` over `background`, antialiased edges included.
function isInk(pixel, background, ink) {
  const towards = ink.map((v, i) => v - background[i]);
  const span = towards.reduce((sum, v) => sum + v * v, 0);
  if (span === 0) return false;
  const t = pixel.reduce((sum, v, i) => sum + (v - background[i]) * towards[i], 0) / span;
  if (t < 0.3) return false;
  const off = pixel.map((v, i) => v - (background[i] + t * towards[i]));
  return Math.hypot(...off) <= 40;
}

// A colour the browser paints translucent, as it comes out over a background.
const over = ({ rgb, alpha }, background) =>
  rgb.map((v, i) => Math.round(alpha * v + (1 - alpha) * background[i]));

const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

// A greyed text: every ink pixel a neutral grey, well away from black and from the background.
function isGreyed(pixels) {
  return pixels.length > 0 && pixels.every(([r, g, b]) =>
    Math.max(r, g, b) - Math.min(r, g, b) <= 16 && r >= 90);
}

class Picture {
  constructor(png) {
    this.png = png;
  }
  at(x, y) {
    const i = (y * this.png.width + x) * 4;
    return [this.png.data[i], this.png.data[i + 1], this.png.data[i + 2]];
  }
  // The commonest colour in a rectangle: the surface a text is drawn on.
  commonest(r) {
    const counts = new Map();
    for (let y = r.top; y < r.bottom; ++y) {
      for (let x = r.left; x < r.right; ++x) {
        const key = this.at(x, y).join();
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
    }
    const [best] = [...counts].sort((a, b) => b[1] - a[1]);
    return best ? best[0].split(',').map(Number) : null;
  }
  pixels(r) {
    const out = [];
    for (let y = r.top; y < r.bottom; ++y) {
      for (let x = r.left; x < r.right; ++x) out.push({ x, y, rgb: this.at(x, y) });
    }
    return out;
  }
}

const clip = (r, bounds) => ({
  left: Math.max(Math.floor(r.left), bounds.left), top: Math.max(Math.floor(r.top), bounds.top),
  right: Math.min(Math.ceil(r.right), bounds.right),
  bottom: Math.min(Math.ceil(r.bottom), bounds.bottom),
});
const boundsOf = (pixels) => ({
  left: Math.min(...pixels.map((p) => p.x)), top: Math.min(...pixels.map((p) => p.y)),
  right: Math.max(...pixels.map((p) => p.x)) + 1, bottom: Math.max(...pixels.map((p) => p.y)) + 1,
});
const grow = (r, by) => ({ left: r.left - by, top: r.top - by, right: r.right + by,
                           bottom: r.bottom + by });

// What the page shows of one window, measured in the page: its frame, its client area and each
// control, keyed by stacking order, which is the order the design lists them in.
function measureWindow(windowNumber) {
  const frame = document.getElementById(`window-${windowNumber}`);
  if (!frame) return null;
  const desktop = document.getElementById('desktop').getBoundingClientRect();
  const rect = (r, origin) => ({ left: r.left - origin.left, top: r.top - origin.top,
                                 right: r.right - origin.left, bottom: r.bottom - origin.top });
  const client = frame.querySelector('.client');
  const clientRect = client.getBoundingClientRect();
  const frameRect = frame.getBoundingClientRect();
  const style = getComputedStyle(frame);
  const textRect = (element) => {
    if (element.tagName === 'INPUT' || !element.textContent) return null;
    const range = document.createRange();
    range.selectNodeContents(element);
    return rect(range.getBoundingClientRect(), clientRect);
  };
  // The browser's own selection colours, which a focused box's selected text is drawn in.
  const probe = document.body.appendChild(document.createElement('div'));
  probe.style.cssText = 'color: HighlightText; background-color: Highlight';
  const rgbaOf = (css) => {
    const [r, g, b, a = 1] = css.match(/[\d.]+/g).map(Number);
    return { rgb: [r, g, b], alpha: a };
  };
  const selection = { ink: rgbaOf(getComputedStyle(probe).color),
                      surface: rgbaOf(getComputedStyle(probe).backgroundColor) };
  probe.remove();
  const children = [...client.children];
  // Stacking order among the controls, which the design lists them in.
  const stacking = children.map((e) => Number(e.style.zIndex)).sort((a, b) => a - b);
  const orderOf = (element) => stacking.indexOf(Number(element.style.zIndex));
  return {
    shown: !frame.hidden,
    caption: frame.querySelector('.caption .title')?.textContent ?? '',
    outer: rect(frameRect, desktop),
    client: rect(clientRect, frameRect),
    border: ['Left', 'Top', 'Right', 'Bottom'].map((side) =>
      parseFloat(style[`border${side}Width`])),
    captionBar: frame.querySelector('.caption')?.getBoundingClientRect().height ?? 0,
    selection,
    controls: children.map((element, domIndex) => {
      const computed = getComputedStyle(element);
      return {
        order: orderOf(element),
        domIndex,
        tag: element.tagName,
        className: element.className,
        shown: !element.hidden && computed.display !== 'none' && computed.visibility !== 'hidden',
        disabled: element.disabled === true,
        text: element.tagName === 'INPUT' ? element.value : element.textContent,
        // A box the focus reached by Tab selects it all.
        wholeTextSelected: element.tagName === 'INPUT' && element === document.activeElement &&
          element.value !== '' && element.selectionStart === 0 &&
          element.selectionEnd === element.value.length,
        place: rect(element.getBoundingClientRect(), clientRect),
        ink: textRect(element),
        fontSize: computed.fontSize,
        fontWeight: computed.fontWeight,
        fontStyle: computed.fontStyle,
        bitmap: element.querySelector('img') && {
          src: element.querySelector('img').getAttribute('src') ?? '',
          width: element.querySelector('img').naturalWidth,
          height: element.querySelector('img').naturalHeight,
        },
      };
    }),
  };
}

// The pictures showing in a window now, once drawn, by their stacking order (in the page).
export async function shownPicturesIn(windowNumber) {
  const client = document.querySelector(`#window-${windowNumber} .client`);
  const stacking = [...client.children].map((e) => Number(e.style.zIndex)).sort((a, b) => a - b);
  const pictures = [...client.querySelectorAll('.picture:not([hidden])')];
  await Promise.all(pictures.map((p) => p.querySelector('img').decode().catch(() => {})));
  return pictures.map((p) => {
    const r = p.getBoundingClientRect();
    return { order: stacking.indexOf(Number(p.style.zIndex)), x: r.x + r.width / 2,
             y: r.y + r.height / 2 };
  });
}

const KINDS = { label: 'DIV', picture: 'DIV', button: 'BUTTON', edit: 'INPUT' };
const KIND_WORDS = { label: 'label', picture: 'picture', button: 'button', edit: 'text box' };

export class LookChecker {
  constructor(page, design, { assets, output }) {
    this.page = page;
    this.design = design;
    this.assets = assets;
    this.output = output;
    this.failures = [];
    this.bitmaps = new Map();
  }

  windowOf(form) {
    const index = this.design.windows.findIndex((w) => w.form === form);
    return { index, window: this.design.windows[index] };
  }

  bitmap(file) {
    if (!this.bitmaps.has(file)) this.bitmaps.set(file, readBitmap(path.join(this.assets, file)));
    return this.bitmaps.get(file);
  }

  standIn(face) {
    return this.design.standIns.find((s) => s.designed === face) ?? null;
  }

  // The fonts each of the client's controls was drawn with, by DOM order. Only Chromium says
  // which fonts it really drew with. Elsewhere a control counts as drawn in the first family it
  // asks for when the page's own face of that name has loaded; a glyph missing from that face
  // would fall back unseen there, but not in Chromium, nor in the reference pictures.
  async platformFonts(windowNumber) {
    const selector = `#window-${windowNumber} .client > *`;
    if (this.page.platformFonts) {
      return (await this.page.platformFonts(selector)).map((fonts) => fonts.map((f) => f.family));
    }
    return this.page.evaluate(async (selector) => {
      await document.fonts.ready;
      const unquoted = (family) => family.replace(/["']/g, '').trim();
      const loaded = new Set([...document.fonts].filter((f) => f.status === 'loaded')
        .map((f) => unquoted(f.family)));
      return [...document.querySelectorAll(selector)].map((element) => {
        const first = unquoted(getComputedStyle(element).fontFamily.split(',')[0]);
        return [loaded.has(first) ? first : `this machine's stand-in for ${first}`];
      });
    }, selector);
  }

  async rectOf(selector) {
    return this.page.evaluate((selector) => {
      const { x, y, width, height } = document.querySelector(selector).getBoundingClientRect();
      return { x, y, width, height };
    }, selector);
  }

  // Checks one window as shown now. `state` names the moment (idle, playing, result) for
  // messages and screenshots; `initialTexts` says the boxes still hold their designed texts.
  async checkWindow(form, state, { initialTexts = false, picturesUp = false } = {}) {
    const { index, window: designed } = this.windowOf(form);
    const where = `${form} (${designed.caption}) ${state}`;
    const differences = [];
    const differ = (control, message, rect) => differences.push({ control, message, rect });
    // Every picture of the window, shown or not yet, has its bitmap loaded by now.
    await this.page.evaluate(async (i) => Promise.all(
      [...document.querySelectorAll(`#window-${i} .picture img`)]
        .map((image) => image.decode().catch(() => {}))), index);
    const shown = await this.page.evaluate(measureWindow, index);
    if (!shown || !shown.shown) {
      await this.fail(where, [{ control: null, message: 'the window did not show' }], null);
      return;
    }

    if (shown.caption !== designed.caption) {
      differ(null, `its caption read "${shown.caption}", designed "${designed.caption}"`);
    }
    const outer = { left: designed.left, top: designed.top, right: designed.left + designed.width,
                    bottom: designed.top + designed.height };
    const round = (r) => Object.fromEntries(Object.entries(r).map(([k, v]) => [k, Math.round(v)]));
    if (rectText(round(shown.outer)) !== rectText(outer)) {
      differ(null, `the window's outer edges were at ${rectText(round(shown.outer))}, designed ` +
                   `${rectText(outer)} (left ${designed.left}, top ${designed.top}, ` +
                   `${designed.width} × ${designed.height})`, null);
    }
    // The client area is the frame less its border and caption bar; every control must fit in it.
    const [borderLeft, borderTop, borderRight, borderBottom] = shown.border;
    const clientWidth = designed.width - borderLeft - borderRight;
    const clientHeight = designed.height - borderTop - borderBottom - shown.captionBar;
    const client = round(shown.client);
    if (client.right - client.left !== clientWidth || client.bottom - client.top !== clientHeight ||
        client.left !== borderLeft || client.top !== borderTop + shown.captionBar) {
      differ(null, `the client area was ${client.right - client.left} × ` +
                   `${client.bottom - client.top} at ${client.left},${client.top} in the frame, ` +
                   `not the whole ${clientWidth} × ${clientHeight} inside the frame and ` +
                   'caption bar');
    }
    const background = this.design.background.rgb;

    const png = await this.page.screenshot({ clip: await this.rectOf(`#window-${index} .client`) });
    const picture = new Picture(png);
    const bounds = { left: 0, top: 0, right: png.width, bottom: png.height };
    if (!near(picture.commonest(bounds), background, 2)) {
      differ(null, `the window's background was ${rgbText(picture.commonest(bounds))}, designed ` +
                   `the ${this.design.background.name} colour ${rgbText(background)}`);
    }
    const fonts = await this.platformFonts(index);

    for (const [order, control] of designed.controls.entries()) {
      const name = control.name;
      const rect = designedRect(control);
      const kind = KIND_WORDS[control.kind];
      const found = shown.controls.find((c) => c.order === order);
      if (!found) {
        differ(name, `the ${kind} "${control.text}" was not on the window`, rect);
        continue;
      }
      const isKind = found.tag === KINDS[control.kind] &&
        (control.kind !== 'picture' || found.className === 'picture') &&
        (control.kind !== 'label' || found.className === 'label');
      if (!isKind) {
        differ(name, `the ${kind} "${control.text}" showed as something else (${found.tag}.` +
                     `${found.className})`, rect);
        continue;
      }
      const place = round(found.place);
      const placeDiffers = JSON.stringify([place.left, place.top]) !==
                           JSON.stringify([control.left, control.top]);
      // A label's box grows to its text; its ink is held to the designed rectangle below.
      const sizeDiffers = control.kind !== 'label' &&
        (place.right - place.left !== control.width || place.bottom - place.top !== control.height);
      if (found.shown && (placeDiffers || sizeDiffers)) {
        differ(name, `the ${kind} "${control.text}" was at ${place.left},${place.top}, ` +
                     `${place.right - place.left} × ${place.bottom - place.top}; designed ` +
                     `${control.left},${control.top}, ${control.width} × ${control.height}`, rect);
      }

      if (found.shown && (control.kind === 'button' || control.kind === 'edit')) {
        this.checkEdges(picture, control, place, differ);
      }

      if (control.kind === 'picture') {
        const bitmap = found.bitmap ?? { src: 'none', width: 0, height: 0 };
        // The site serves each bitmap as a PNG of the same pixels, named with the build.
        const served = new RegExp(`/${control.text.replace(/\.bmp$/, '')}\\.[0-9a-f]{16}\\.png$`);
        if (!served.test(bitmap.src) || bitmap.width !== control.bitmapWidth ||
            bitmap.height !== control.bitmapHeight) {
          differ(name, `the picture's bitmap was ${bitmap.src || 'none'}, ${bitmap.width} × ` +
                       `${bitmap.height}; designed ${control.text}, ${control.bitmapWidth} × ` +
                       `${control.bitmapHeight}`, rect);
        }
        if (found.shown) this.checkPicture(picture, control, differ, bounds, background);
        continue;
      }
      if (!found.shown) {
        differ(name, `the ${kind} "${control.text}" was hidden`, rect);
        continue;
      }
      if (control.kind !== 'edit' && found.text !== control.text) {
        differ(name, `the ${kind} read "${found.text}", designed "${control.text}"`, rect);
      }
      if (control.kind === 'edit' && initialTexts && found.text !== control.text) {
        differ(name, `the text box held "${found.text}", designed "${control.text}"`, rect);
      }

      const wantedFamily = this.standIn(control.font.face)?.web ?? null;
      const usedFamilies = fonts[found.domIndex] ?? [];
      if (found.text !== '' && (usedFamilies.length !== 1 || usedFamilies[0] !== wantedFamily)) {
        differ(name, `the ${kind} "${found.text}" was drawn in ${usedFamilies.join(' and ') ||
                     'no font'}; designed ${control.font.face}, which the page shows as ` +
                     `${wantedFamily}`, rect);
      }
      const size = `${control.font.height}px`;
      const weight = control.font.bold ? '700' : '400';
      const slant = control.font.italic ? 'italic' : 'normal';
      if (found.fontSize !== size || found.fontWeight !== weight || found.fontStyle !== slant) {
        const words = (s, w, i) => `${s} ${w === '700' ? 'bold' : 'regular'}` +
                                   `${i === 'italic' ? ' italic' : ''}`;
        differ(name, `the ${kind}'s text was ${words(found.fontSize, found.fontWeight,
                     found.fontStyle)}, designed ${words(size, weight, slant)}`, rect);
      }

      if (found.text === '') continue;
      this.checkInk(picture, control, found, differ, bounds, shown.selection);
    }

    const visiblePictures = designed.controls.filter((c, order) =>
      c.kind === 'picture' && shown.controls.find((s) => s.order === order)?.shown);
    if (picturesUp && visiblePictures.length === 0) {
      differ(null, 'no picture showed during the game');
    }
    if (!picturesUp && visiblePictures.length > 0) {
      const names = visiblePictures.map((c) => c.name).join(', ');
      differ(null, `pictures showed before a game: ${names}`);
    }
    await this.fail(where, differences, { index, designed });
  }

  // The text's ink, found by its designed colour around where the page laid the text out:
  // inside the designed rectangle and in the designed colour (grey where disabled). A focused
  // box's selected text is drawn in the browser's selection colours instead, on the selection's
  // own block.
  checkInk(picture, control, found, differ, bounds, selection) {
    const kind = KIND_WORDS[control.kind];
    const name = control.name;
    const rect = designedRect(control);
    let area;
    if (control.kind === 'label') area = clip(grow(found.ink, 3), bounds);
    else if (control.kind === 'button') {
      area = clip(grow(found.ink, 3), clip(grow(found.place, -3), bounds));
    }
    else area = clip(grow(found.place, -3), bounds);
    let surface = picture.commonest(area);
    if (!surface) {
      differ(name, `the ${kind} "${found.text}" had no room to show its text`, rect);
      return;
    }
    // The page's system colours are those of Windows' default theme, as the design gives them.
    let wanted = { rgb: control.colour.rgb, words: `designed ${control.colour.name}` };
    if (found.wholeTextSelected) {
      const highlight = over(selection.surface, surface);
      const block = picture.pixels(area).filter(({ rgb }) => near(rgb, highlight, 2));
      if (block.length < LEAST_INK) {
        differ(name, `the focused ${kind}'s text "${found.text}" was selected, but no ` +
                     `selection showed in the highlight colour ${rgbText(highlight)}`, rect);
        return;
      }
      area = boundsOf(block);
      surface = highlight;
      wanted = { rgb: over(selection.ink, highlight), words: 'selected, the highlight text colour' };
    }
    const candidates = picture.pixels(area).filter(({ rgb }) => Math.hypot(
      ...rgb.map((v, i) => v - surface[i])) > 60);
    if (found.disabled) {
      if (!isGreyed(candidates.map((p) => p.rgb))) {
        const darkest = candidates.map((p) => p.rgb).sort((a, b) => a[0] + a[1] + a[2] -
                                                                     b[0] - b[1] - b[2])[0];
        differ(name, `the disabled ${kind} "${found.text}" was not greyed: its text was drawn ` +
                     `as dark as ${darkest ? rgbText(darkest) : 'nothing'}, as when it can be ` +
                     `pressed`, rect);
      }
      return;
    }
    const ink = picture.pixels(area).filter(({ rgb }) => isInk(rgb, surface, wanted.rgb));
    const { tolerances } = this.design;
    const solid = ink.filter(({ rgb }) => near(rgb, wanted.rgb, tolerances.colour));
    if (solid.length < LEAST_INK) {
      const counts = new Map();
      for (const { rgb } of candidates) counts.set(rgb.join(), (counts.get(rgb.join()) ?? 0) + 1);
      const [drawn] = [...counts].sort((a, b) => b[1] - a[1]);
      differ(name, `the ${kind} "${found.text}" was drawn in ` +
                   `${drawn ? rgbText(drawn[0].split(',')) : 'no colour at all'}, ` +
                   `${wanted.words} ${rgbText(wanted.rgb)}`, rect);
      return;
    }
    const inkRect = boundsOf(ink);
    // How far the design lets the ink reach past its place, and lower in a stand-in.
    const below = tolerances.inkReach +
      (this.standIn(control.font.face)?.inkLower ?? 0) * control.font.height;
    if (!inside(inkRect, rect, tolerances.inkReach, below)) {
      differ(name, `the ${kind} "${found.text}" was drawn from ${rectText(inkRect)}, outside ` +
                   `its designed place ${rectText(rect)}`, rect);
    }
  }

  // A button stands out, lighter along its top and left edges than along its bottom and right
  // ones; a text box is sunk in, the other way round; both have square corners, in the colour
  // of the edges that meet there. Each edge is read two pixels deep, where the bevels are.
  checkEdges(picture, control, place, differ) {
    const { left, top, right, bottom } = place;
    const [x, y] = [Math.floor((left + right) / 2), Math.floor((top + bottom) / 2)];
    const light = (points) => points.reduce((sum, [px, py]) =>
      sum + picture.at(px, py).reduce((a, b) => a + b, 0), 0);
    const edges = {
      top: light([[x, top], [x, top + 1]]), bottom: light([[x, bottom - 1], [x, bottom - 2]]),
      left: light([[left, y], [left + 1, y]]), right: light([[right - 1, y], [right - 2, y]]),
    };
    const raised = control.kind === 'button';
    const looks = edges.top > edges.bottom && edges.left > edges.right ? 'standing out'
      : edges.top < edges.bottom && edges.left < edges.right ? 'sunk in' : 'flat';
    if (looks !== (raised ? 'standing out' : 'sunk in')) {
      differ(control.name, `the ${KIND_WORDS[control.kind]} "${control.text}" looked ${looks}, ` +
                           `designed ${raised ? 'standing out' : 'sunk in'}`,
             designedRect(control));
    }
    const square = near(picture.at(left, top), picture.at(x, top), 8) &&
      near(picture.at(right - 1, bottom - 1), picture.at(x, bottom - 1), 8);
    if (!square) {
      differ(control.name, `the ${KIND_WORDS[control.kind]} "${control.text}" had rounded ` +
                           'corners, designed square', designedRect(control));
    }
  }

  // The bitmap, pixel for pixel, at the control's top-left corner, unscaled, cut at the
  // control's edges; the window's background where the control is larger than the bitmap.
  checkPicture(picture, control, differ, bounds, background) {
    const bitmap = this.bitmap(control.text);
    const rect = designedRect(control);
    if (bitmap.width !== control.bitmapWidth || bitmap.height !== control.bitmapHeight) {
      differ(control.name, `${control.text} is ${bitmap.width} × ${bitmap.height}, designed ` +
                           `${control.bitmapWidth} × ${control.bitmapHeight}`, rect);
    }
    // The control's own rectangle, and as far as the bitmap would reach were it not clipped.
    const reach = clip({ left: control.left, top: control.top,
                         right: control.left + Math.max(control.width, bitmap.width),
                         bottom: control.top + Math.max(control.height, bitmap.height) }, bounds);
    let wrong = 0;
    let first = null;
    for (let y = reach.top; y < reach.bottom; ++y) {
      for (let x = reach.left; x < reach.right; ++x) {
        const bx = x - control.left;
        const by = y - control.top;
        const inControl = bx < control.width && by < control.height;
        const inBitmap = bx < bitmap.width && by < bitmap.height;
        const seen = picture.at(x, y);
        if (inControl) {
          const expected = inBitmap ? bitmap.at(bx, by) : background;
          if (!near(seen, expected, 0)) {
            ++wrong;
            first ??= `${bx},${by} showed ${rgbText(seen)} for ${rgbText(expected)}`;
          }
        } else if (inBitmap && near(seen, bitmap.at(bx, by), 0) && !near(seen, background, 0)) {
          ++wrong;
          first ??= `the bitmap's pixel ${bx},${by} showed outside the picture`;
        }
      }
    }
    if (wrong > 0) {
      differ(control.name, `the picture ${control.text} differed from its bitmap drawn unscaled ` +
                           `and clipped at its top-left corner in ${wrong} pixels (first: ` +
                           `${first})`, rect);
    }
  }

  // The control a window's client area has the keyboard focus on, by design name.
  async focusedControl(form) {
    const { index, window: designed } = this.windowOf(form);
    const order = await this.page.evaluate((n) => {
      const client = document.querySelector(`#window-${n} .client`);
      const focused = document.activeElement;
      if (focused.parentElement !== client) return null;
      return [...client.children].map((e) => Number(e.style.zIndex)).sort((a, b) => a - b)
        .indexOf(Number(focused.style.zIndex));
    }, index);
    return order === null ? 'nothing of this window' : designed.controls[order]?.name;
  }

  // Keyboard focus right after the window showed.
  async checkFocusOnShow(form, state) {
    const { window: designed } = this.windowOf(form);
    const focused = await this.focusedControl(form);
    if (focused !== designed.focusedOnShow) {
      await this.fail(`${form} (${designed.caption}) ${state}`, [{
        control: designed.focusedOnShow,
        message: `on show the focus was on ${focused}, designed ${designed.focusedOnShow}`,
      }], null);
    }
  }

  // Where Tab takes the focus from the first control in tab order.
  async checkTabOrder(form, state) {
    const { window: designed } = this.windowOf(form);
    const order = designed.controls.filter((c) => c.tabOrder >= 0)
      .sort((a, b) => a.tabOrder - b.tabOrder).map((c) => c.name);
    const went = [await this.focusedControl(form)];
    for (let i = 1; i < order.length; ++i) {
      await this.page.press('Tab');
      went.push(await this.focusedControl(form));
    }
    if (went.join() !== order.join()) {
      await this.fail(`${form} (${designed.caption}) ${state}`, [{
        control: null,
        message: `Tab took the focus ${went.join(' → ')}; designed ${order.join(' → ')}`,
      }], null);
    }
  }

  // Records the differences and leaves a screenshot with the designed rectangles drawn on it.
  async fail(where, differences, window) {
    if (differences.length === 0) return;
    for (const d of differences) {
      this.failures.push(`${where}${d.control ? `, ${d.control}` : ''}: ${d.message}`);
    }
    mkdirSync(this.output, { recursive: true });
    const stem = path.join(this.output, `${where.split(' ')[0]}-${where.split(' ').pop()}`);
    let file = `${stem}.png`;
    for (let n = 2; existsSync(file); ++n) file = `${stem}-${n}.png`;
    const png = await this.page.screenshot();
    if (window) {
      const box = await this.rectOf(`#window-${window.index} .client`);
      for (const d of differences) {
        if (d.rect) drawRect(png, grow(d.rect, 1), box.x, box.y);
      }
      const d = window.designed;
      const desktop = await this.rectOf('#desktop');
      if (differences.some((x) => !x.rect)) {
        drawRect(png, { left: d.left, top: d.top, right: d.left + d.width,
                        bottom: d.top + d.height }, desktop.x, desktop.y);
      }
    }
    writeFileSync(file, PNG.sync.write(png));
    this.failures.push(`  (screenshot with the designed rectangles in red: ${file})`);
  }
}

export function drawRect(png, r, dx, dy) {
  const put = (x, y) => {
    x = Math.round(x + dx);
    y = Math.round(y + dy);
    if (x < 0 || y < 0 || x >= png.width || y >= png.height) return;
    png.data.set([...MARK, 255], (y * png.width + x) * 4);
  };
  for (let x = r.left; x < r.right; ++x) { put(x, r.top); put(x, r.bottom - 1); }
  for (let y = r.top; y < r.bottom; ++y) { put(r.left, y); put(r.right - 1, y); }
}
