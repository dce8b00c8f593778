// Where the windows sit on the page: a caption dragged past any edge stays where a pointer can
// reach it, a window pushed aside comes back whole when the page shrinks, and on a phone or a
// large screen the windows are centred at their designed shape, as large as fits, with captions
// and close boxes big enough for a finger. How to play opens over the game.
import { launchChromium } from './chromium.mjs';
import { serveSite } from './site_server.mjs';
import { sleep } from './player.mjs';

// The play window's designed place, and the rectangle all six windows span.
const PLAY = { left: 317, top: 140, width: 405, height: 496 };
const UNION = { left: 285, top: 140, right: 774, bottom: 636 };
const TOUCH_TARGET = 24;

const folder = process.argv[2];
const site = await serveSite(folder);
const browser = await launchChromium();
const failures = [];

async function openPage(options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(site.url);
  const play = page.locator('.window:not([hidden])').filter({ hasText: '目指せ40点!!' });
  await play.waitFor({ state: 'visible', timeout: 5000 });
  return { context, page, play };
}

// The part of the caption on the page, if a pointer there reaches the caption.
async function reachableCaption(page) {
  return page.evaluate(() => {
    const caption = document.querySelector('.window:not([hidden]) .caption');
    const rect = caption.getBoundingClientRect();
    const view = document.documentElement;
    const left = Math.max(rect.left, 0);
    const right = Math.min(rect.right, view.clientWidth);
    const top = Math.max(rect.top, 0);
    const bottom = Math.min(rect.bottom, view.clientHeight);
    if (right - left < 24 || bottom - top < rect.height - 0.5) return null;
    const hit = document.elementFromPoint((left + right) / 2, (top + bottom) / 2);
    return hit?.closest('.caption') === caption ? { x: (left + right) / 2, y: (top + bottom) / 2 }
      : null;
  });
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

try {
  // Dragged past every edge and corner, the caption stays on the page.
  {
    const { context, page } = await openPage({ viewport: { width: 1024, height: 720 } });
    const throws = { left: [-3000, 0], right: [3000, 0], up: [0, -3000], down: [0, 3000],
                     'down and left': [-3000, 3000], 'up and right': [3000, -3000] };
    for (const [where, [dx, dy]] of Object.entries(throws)) {
      const start = await reachableCaption(page);
      if (!start) {
        failures.push(`before the drag ${where}, the play window's caption was out of reach`);
        break;
      }
      await page.mouse.move(start.x, start.y);
      await page.mouse.down();
      await page.mouse.move(start.x + dx / 2, start.y + dy / 2, { steps: 4 });
      await page.mouse.move(start.x + dx, start.y + dy, { steps: 4 });
      await page.mouse.up();
      if (!(await reachableCaption(page))) {
        failures.push(`dragged ${where} past the page's edge, the play window's caption was ` +
                      `left out of reach`);
      }
    }

    // How to play opens over the game, in both languages, and closes back to it.
    const address = page.url();
    await page.getByRole('button', { name: '遊び方 / How to play' }).click();
    const howTo = page.getByRole('dialog', { name: '遊び方 / How to play' });
    const steps = await howTo.locator('section').evaluateAll((sections) =>
      sections.map((s) => `${s.lang}:${s.querySelectorAll('li').length}`).join(' '));
    if (!(await howTo.isVisible()) || steps !== 'ja:5 en:5' || page.url() !== address) {
      failures.push(`how to play showed ${steps || 'nothing'} at ${page.url()}, not five steps ` +
                    `in Japanese and in English over the game at ${address}`);
    }
    await howTo.getByRole('button', { name: '閉じる / Close' }).click();
    if (await howTo.isVisible() || !(await reachableCaption(page))) {
      failures.push('closing how to play did not bring the game back');
    }

    // Pushed to the right, then the browser narrowed: the window comes back whole.
    await page.reload();
    await page.locator('.window:not([hidden])').waitFor();
    const start = await reachableCaption(page);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x + 3000, start.y, { steps: 4 });
    await page.mouse.up();
    await page.setViewportSize({ width: 600, height: 560 });
    await sleep(200);
    const frame = await page.locator('.window:not([hidden])').boundingBox();
    if (frame.x < -0.5 || frame.y < -0.5 || frame.x + frame.width > 600.5 ||
        frame.y + frame.height > 560.5) {
      failures.push(`a window pushed right stayed cut off when the page narrowed to 600×560: ` +
                    `it showed at ${JSON.stringify(frame)}`);
    }
    await context.close();
  }

  // Centred, at the designed shape and as large as fits; whole-number scales on a large screen.
  const SCREENS = [
    { name: 'a phone upright', viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
      isMobile: true, hasTouch: true },
    { name: 'a phone on its side', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true },
    { name: 'a large screen', viewport: { width: 1300, height: 1200 }, deviceScaleFactor: 1,
      wholeScale: 2 },
  ];
  for (const { name, wholeScale, ...options } of SCREENS) {
    const { context, page, play } = await openPage(options);
    const frame = await play.boundingBox();
    const { width, height } = options.viewport;
    const scale = frame.width / PLAY.width;
    const left = frame.x - (PLAY.left - UNION.left) * scale;
    const top = frame.y - (PLAY.top - UNION.top) * scale;
    const right = width - (left + (UNION.right - UNION.left) * scale);
    const bottom = height - (top + (UNION.bottom - UNION.top) * scale);
    const fit = Math.min(width / (UNION.right - UNION.left), height / (UNION.bottom - UNION.top));
    const shape = (frame.height / frame.width) / (PLAY.height / PLAY.width);
    const said = `on ${name} (${width}×${height}) the windows were scaled ${scale.toFixed(3)} ` +
                 `(${fit.toFixed(3)} fits) with margins ${left.toFixed(1)} left, ` +
                 `${right.toFixed(1)} right, ${top.toFixed(1)} top, ${bottom.toFixed(1)} bottom ` +
                 `and the play window ${frame.width.toFixed(1)}×${frame.height.toFixed(1)}`;
    if (Math.abs(left - right) > 1 || Math.abs(top - bottom) > 1 || Math.min(left, top) < 0 ||
        Math.abs(shape - 1) > 0.01 || scale > fit + 0.001 || scale < fit * 0.75 ||
        (wholeScale && Math.abs(scale - wholeScale) > 0.001)) {
      failures.push(`${said}: not centred at the designed shape and the largest sharp scale`);
    }
    if (options.hasTouch) {
      for (const [what, selector] of [['caption', '.window:not([hidden]) .caption'],
                                      ['close box', '.window:not([hidden]) .close']]) {
        const area = await hitArea(page, selector);
        if (area.width < TOUCH_TARGET || area.height < TOUCH_TARGET) {
          failures.push(`on ${name} a finger found the play window's ${what} only in ` +
                        `${area.width}×${area.height} CSS pixels`);
        }
      }
    }
    await context.close();
  }
} finally {
  await browser.close();
  await site.close();
}

if (failures.length) {
  console.error(`web_layout: ${failures.join('\n')}`);
  process.exit(1);
}
console.log('web_layout: passed');
