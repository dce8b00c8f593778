// Where the windows sit on the page: a caption dragged past any edge stays where a pointer can
// reach it, a window pushed aside comes back whole when the page shrinks, and on a phone, a
// tablet, a zoomed page or a large screen the play window is centred at its designed shape, as
// large as fits (less a margin from a finger's screen's edges) at a sharp scale, with captions
// and close boxes big enough for a finger; a phone's notch and status bar are kept clear of. How
// to play opens over the game.
import { runTest } from './run_test.mjs';
import { ENGINE } from './engines.mjs';
import { LEAST_WIDTH } from './webkit.mjs';
import { Failure, Player, middleOf, until } from './player.mjs';

// The play window's designed size.
const PLAY = { width: 405, height: 496 };
const TOUCH_TARGET = 24;
// The most a finger's screen keeps between the play window and its safe area's edges.
const EDGE_MARGIN = 8;
const PLAY_TEXT = '目指せ40点!!';

// MiniBrowser is never narrower than its toolbar: its phone held upright is that wide.
const PHONE_WIDTH = ENGINE === 'webkit' ? LEAST_WIDTH : 390;
// `insets`: a phone's notch, status bar and home bar, in CSS pixels.
const SCREENS = [
  { name: 'a phone upright', width: PHONE_WIDTH, height: 844, scale: 2, touch: true },
  { name: 'a phone upright, under its status bar and notch', width: PHONE_WIDTH, height: 844,
    scale: 2, touch: true, insets: { top: 47, bottom: 34, left: 0, right: 0 } },
  { name: 'a phone on its side', width: 844, height: 390, scale: 3, touch: true },
  { name: 'a phone on its side, its notch to the left', width: 844, height: 390, scale: 3,
    touch: true, insets: { top: 0, bottom: 21, left: 47, right: 47 } },
  { name: 'a tablet', width: 820, height: 1180, scale: 2, touch: true },
  { name: 'a page zoomed to 200 %', width: 640, height: 450, scale: 2 },
  { name: 'a large screen', width: 1300, height: 1200, scale: 1 },
];

// The scales the play window may be drawn at, given what fits: under a mouse the designed size or
// a whole multiple, as a desktop's windows are; under a finger, above the designed size, a whole
// number of device pixels to a picture pixel (1.5 at a pixel ratio of 2), the larger of the two;
// below the designed size, all the screen gives.
function sharpScales(fit, ratio, finger) {
  if (fit < 1) return [fit];
  const whole = Math.floor(fit);
  return finger ? [Math.max(whole, Math.floor(fit * ratio + 1e-9) / ratio)] : [whole];
}

const rectOf = (page, selector) => page.evaluate((selector) => {
  const element = document.querySelector(selector);
  if (!element || !element.checkVisibility()) return null;
  const { x, y, width, height } = element.getBoundingClientRect();
  return { x, y, width, height };
}, selector);

// A point on the play window's caption, inside the page's safe area and off its close box, where
// a pointer reaches the caption, and the caption's place; null when out of reach.
const LEAST_GRIP = 10;
async function reachableCaption(page) {
  return page.evaluate((least) => {
    const caption = document.querySelector('.window:not([hidden]) .caption');
    const rect = caption.getBoundingClientRect();
    const title = caption.querySelector('.title').getBoundingClientRect();
    const safe = document.getElementById('safe-area').getBoundingClientRect();
    const left = Math.max(title.left, safe.left);
    const right = Math.min(title.right, caption.querySelector('.close').getBoundingClientRect()
      .left, safe.right);
    const top = Math.max(rect.top, safe.top);
    const bottom = Math.min(rect.bottom, safe.bottom);
    if (right - left < least || bottom - top < rect.height - 0.5) return null;
    const [x, y] = [(left + right) / 2, (top + bottom) / 2];
    const hit = document.elementFromPoint(x, y);
    return hit?.closest('.caption') === caption && !hit.closest('.close')
      ? { x, y, left: rect.left, top: rect.top } : null;
  }, LEAST_GRIP);
}

// The extent, in CSS pixels, of the spot around a point where a tap reaches the element.
async function hitArea(page, selector) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector);
    const rect = element.getBoundingClientRect();
    const hits = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
    for (let y = rect.top - 40; y <= rect.bottom + 40; y += 1) {
      for (let x = rect.left - 40; x <= rect.right + 40; x += 1) {
        if (document.elementFromPoint(x, y)?.closest(selector) !== element) continue;
        hits.left = Math.min(hits.left, x);
        hits.right = Math.max(hits.right, x);
        hits.top = Math.min(hits.top, y);
        hits.bottom = Math.max(hits.bottom, y);
      }
    }
    return { width: hits.right - hits.left + 1, height: hits.bottom - hits.top + 1 };
  }, selector);
}

// A pointer held down may leave the browser's window; WebDriver's (Firefox's and WebKit's)
// cannot: there the drag stops at the page's edge, which still throws the caption past it.
async function drag(page, from, dx, dy) {
  const [width, height] = ENGINE === 'chromium' ? [Infinity, Infinity]
    : await page.evaluate(() => [innerWidth, innerHeight]);
  const to = (part) => [Math.min(Math.max(from.x + dx * part, 0), width - 1),
                        Math.min(Math.max(from.y + dy * part, 0), height - 1)];
  await page.mouseMove(from.x, from.y);
  await page.mouseDown();
  await page.mouseMove(...to(1 / 2), 4);
  await page.mouseMove(...to(1), 4);
  await page.mouseUp();
}

// Only Chromium's driver can give a page a phone's safe area (env(safe-area-inset-*)). Elsewhere
// the box the page reads its safe area from is moved as those insets would move it, once the
// style is seen to ask the browser for them.
async function moveSafeArea(page, insets) {
  const asked = await page.evaluate(() => {
    const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules]);
    const wanted = { '#safe-area': ['left', 'top', 'right', 'bottom'],
                     '#how-to-open': ['right', 'bottom'] };
    return Object.entries(wanted).flatMap(([selector, sides]) => {
      const rule = rules.find((r) => r.selectorText === selector);
      return sides.filter((side) =>
        !rule?.style.getPropertyValue(side).includes(`env(safe-area-inset-${side}`))
        .map((side) => `${selector} ${side}`);
    });
  });
  if (asked.length) {
    throw new Failure(`the page does not ask the browser for its safe area at ${asked}`);
  }
  await page.evaluate((insets) => {
    const box = document.getElementById('safe-area');
    for (const [side, inset] of Object.entries(insets)) box.style[side] = `${inset}px`;
    dispatchEvent(new Event('resize'));
  }, insets);
}

runTest('web_layout', async (player, page, site, browser) => {
  const failures = [];
  await player.awaitWindow(PLAY_TEXT, 5000, 'opening the page');
  // Dragged past every edge and corner, the caption stays on the page.
  const throws = { left: [-3000, 0], right: [3000, 0], up: [0, -3000], down: [0, 3000],
                   'down and left': [-3000, 3000], 'up and right': [3000, -3000] };
  for (const [where, [dx, dy]] of Object.entries(throws)) {
    const start = await reachableCaption(page);
    if (!start) {
      const caption = await rectOf(page, '.window:not([hidden]) .caption');
      throw new Failure(`before the drag ${where}, the play window's caption was out of reach ` +
                        `at ${JSON.stringify(caption)}`);
    }
    await drag(page, start, dx, dy);
    const end = await reachableCaption(page);
    if (!end) {
      failures.push(`dragged ${where} past the page's edge, the play window's caption was ` +
                    `left out of reach`);
    } else if (Math.sign(end.left - start.left) !== Math.sign(dx) &&
               Math.sign(end.top - start.top) !== Math.sign(dy)) {
      failures.push(`dragged ${where}, the play window did not move that way`);
    }
  }

  // How to play opens over the game, in both languages, and closes back to it.
  const address = await page.evaluate(() => location.href);
  await player.click(...middleOf(await rectOf(page, '#how-to-open')));
  const steps = await until(page, () => {
    const howTo = document.getElementById('how-to');
    return howTo.open && howTo.checkVisibility() && [...howTo.querySelectorAll('section')]
      .map((s) => `${s.lang}:${s.querySelectorAll('li').length}`).join(' ');
  }, undefined, 3000);
  const now = await page.evaluate(() => location.href);
  if (steps !== 'ja:5 en:5' || now !== address) {
    failures.push(`how to play showed ${steps || 'nothing'} at ${now}, not five steps ` +
                  `in Japanese and in English over the game at ${address}`);
  }
  const close = await rectOf(page, '#how-to form button');
  if (close) await player.click(...middleOf(close));
  const closed = await until(page, () => !document.getElementById('how-to').open, undefined, 3000);
  if (!closed || !(await reachableCaption(page))) {
    failures.push('closing how to play did not bring the game back');
  }

  // Pushed to the right, then the browser narrowed: the window comes back whole.
  await page.reload();
  await player.awaitWindow(PLAY_TEXT, 5000, 'reloading');
  await drag(page, await reachableCaption(page), 3000, 0);
  await page.resize(600, 560);
  const whole = await until(page, () => {
    const { x, y, width, height } = document.querySelector('.window:not([hidden])')
      .getBoundingClientRect();
    return x >= -0.5 && y >= -0.5 && x + width <= innerWidth + 0.5 &&
      y + height <= innerHeight + 0.5;
  }, undefined, 2000);
  if (!whole) {
    failures.push(`a window pushed right stayed cut off when the page narrowed to 600×560: it ` +
                  `showed at ${JSON.stringify(await rectOf(page, '.window:not([hidden])'))}`);
  }

  // One page for each scale and kind of pointer, resized and loaded afresh for each screen.
  const pages = new Map([['1 mouse', page]]);
  try {
    for (const { name, width, height, scale: ratio, touch = false, insets } of SCREENS) {
      const kind = `${ratio} ${touch ? 'touch' : 'mouse'}`;
      if (!pages.has(kind)) {
        pages.set(kind, await browser.open({ width, height, scale: ratio, touch }));
      }
      const other = pages.get(kind);
      await other.resize(width, height);
      if (other.setSafeArea) await other.setSafeArea(insets ?? {});
      await other.goto(site.address);
      await new Player(other).awaitWindow(PLAY_TEXT, 5000, `opening the page on ${name}`);
      const safe = { left: 0, top: 0, right: 0, bottom: 0, ...insets };
      if (insets && !other.setSafeArea) await moveSafeArea(other, insets);
      // Measured once the page is the size asked and the play window has kept its place for a
      // frame: a browser's bars may still be settling after a load, and the page lays its
      // windows out again at each resize.
      const viewport = await until(other, ([width, height]) => new Promise((settled) => {
        const place = () => JSON.stringify(
          document.querySelector('.window:not([hidden])').getBoundingClientRect());
        const before = place();
        requestAnimationFrame(() => requestAnimationFrame(() => settled(
          innerWidth === width && innerHeight === height && place() === before &&
          `${innerWidth}×${innerHeight}`)));
      }), [width, height], 3000);
      if (!viewport) {
        failures.push(`on ${name} the page did not settle at ${width}×${height}: it was ` +
                      `${await other.evaluate(() => `${innerWidth}×${innerHeight}`)}`);
        continue;
      }
      // Only Chromium's driver gives a page a finger; elsewhere a phone's screen has a mouse.
      const finger = await other.evaluate(() => matchMedia('(pointer: coarse)').matches);
      if (finger !== (touch && ENGINE === 'chromium')) {
        failures.push(`on ${name} the page ${finger ? 'took' : 'did not take'} the pointer for a ` +
                      `finger`);
      }
      // The safe area's size less the margin, and the play window once laid out in it.
      const margin = finger ? EDGE_MARGIN : 0;
      const area = { width: width - safe.left - safe.right,
                     height: height - safe.top - safe.bottom };
      const fit = Math.min((area.width - 2 * margin) / PLAY.width,
                           (area.height - 2 * margin) / PLAY.height);
      const frame = await rectOf(other, '.window:not([hidden])');
      const scale = frame.width / PLAY.width;
      const left = frame.x - safe.left;
      const top = frame.y - safe.top;
      const right = area.width - (left + frame.width);
      const bottom = area.height - (top + frame.height);
      const shape = (frame.height / frame.width) / (PLAY.height / PLAY.width);
      const said = `on ${name} (${width}×${height} at ${ratio}×) the play window was scaled ` +
                   `${scale.toFixed(3)} (${fit.toFixed(3)} fits) with margins ` +
                   `${left.toFixed(1)} left, ${right.toFixed(1)} right, ${top.toFixed(1)} top, ` +
                   `${bottom.toFixed(1)} bottom of the safe area and the play window ` +
                   `${frame.width.toFixed(1)}×${frame.height.toFixed(1)}`;
      // Each engine snaps the windows to its own device pixels: a scale read from the drawn
      // width is off by as much as a device pixel over it.
      const near = (a, b) => Math.abs(a - b) * PLAY.width <= 1 / ratio + 0.01;
      if (Math.abs(left - right) > 1 || Math.abs(top - bottom) > 1 ||
          Math.min(left, top, right, bottom) < margin - 1 / ratio ||
          Math.abs(shape - 1) > 0.01 ||
          !sharpScales(fit, ratio, finger).some((sharp) => near(scale, sharp))) {
        failures.push(`${said}: not centred at the designed shape and the largest sharp scale`);
      }
      if (finger) {
        for (const [what, selector] of [['caption', '.window:not([hidden]) .caption'],
                                        ['close box', '.window:not([hidden]) .close']]) {
          const hit = await hitArea(other, selector);
          if (hit.width < TOUCH_TARGET || hit.height < TOUCH_TARGET) {
            failures.push(`on ${name} a finger found the play window's ${what} only in ` +
                          `${hit.width}×${hit.height} CSS pixels`);
          }
        }
      }
      if (insets) {
        // Dragged up into the status bar, the caption stays below it.
        await drag(other, await reachableCaption(other), 0, -3000);
        if (!(await reachableCaption(other))) {
          failures.push(`on ${name}, the caption dragged up went under the status bar or notch`);
        }
        const button = await rectOf(other, '#how-to-open');
        if (other.setSafeArea && (button.x + button.width > width - safe.right ||
                                  button.y + button.height > height - safe.bottom)) {
          failures.push(`on ${name}, how to play's button sat at ${JSON.stringify(button)}, ` +
                        `outside the safe area`);
        }
      }
    }
  } finally {
    for (const other of pages.values()) if (other !== page) await other.close();
  }
  if (failures.length) throw new Failure(failures.join('\n'));
});
