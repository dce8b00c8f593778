// A second run, on a phone's touch screen, where the windows are scaled down to fit: a tap on a
// hamster scores; markup typed into the time box
// shows literally in the error box; the error box keeps the windows below from input but not
// their timers, so the game still ends on time; the main window's close box ends the program.
// The page's clock is held and moved on by the test.
import { ENGINE } from './engines.mjs';
import { runTest } from './run_test.mjs';
import { LEAST_WIDTH } from './webkit.mjs';
import { Failure, middleOf, until } from './player.mjs';
import { firstPainted, runFor } from './waits.mjs';

const START = Date.UTC(2026, 4, 1, 12, 0, 0);
const pageNow = (page) => page.evaluate(() => Date.now());
const rectOf = (page, selector) => page.evaluate((selector) => {
  const element = [...document.querySelectorAll(selector)].pop();
  if (!element) return null;
  const { x, y, width, height } = element.getBoundingClientRect();
  return { x, y, width, height };
}, selector);
const errorBoxes = (page) => page.evaluate(() => document.querySelectorAll('.errorbox').length);

const GAME_MS = 30000;
const TICK_MS = 1000;        // the time box's
const HAMSTER_TICK_MS = 350;
const MARKUP = '<b>1</b>';
// MiniBrowser's window is never so narrow (webkit.mjs): there the phone is a little wider, and
// the windows still scaled down.
const PHONE = { width: ENGINE === 'webkit' ? LEAST_WIDTH : 390, height: 844 };

// Drags a window by the first letter of its caption, which shows even where another window
// covers the rest of the caption.
async function dragCaption(page, window, by) {
  const before = await rectOf(page, `#${window}`);
  const title = await rectOf(page, `#${window} .caption .title`);
  const [x, y] = [title.x + title.height / 2, title.y + title.height / 2];
  await page.mouseMove(x, y);
  await page.mouseDown();
  await page.mouseMove(x, y + by, 4);
  await page.mouseUp();
  const after = await rectOf(page, `#${window}`);
  if (Math.abs(after.y - (before.y + by)) > 1) {
    throw new Failure(`dragging the window's caption ${by} px down moved its top from ` +
                      `${Math.round(before.y)} to ${Math.round(after.y)}`);
  }
}

// What keeps a phone's browser from taking a game's taps for its own: no zoom on a double tap,
// no page pulled about and springing back, no grey flash, no menu or magnifier on a long press,
// and, started from the home screen, the page under the status bar and beside the notch, kept to
// the safe area (web_layout). No driver here is a phone's Safari, and none of the browsers here
// zooms a page sized to its device on a double tap, nor bounces one that does not scroll: what
// stops each on a phone is the page's computed style, read on each engine; where an engine does
// not know a property (only Safari knows the touch callout), the page's style must declare it.
function phoneTouch() {
  const wrong = [];
  // The style as written: an engine drops from its rules what it does not know.
  const written = [...document.querySelectorAll('style')].map((style) => style.textContent)
    .join('\n').match(/html,\s*body\s*\{[^}]*\}/)?.[0] ?? '';
  const expect = (what, element, property, ...values) => {
    const computed = CSS.supports(property, values[0]) &&
      getComputedStyle(element).getPropertyValue(property);
    const shown = computed ||
      new RegExp(`(?:^|[{;\\s])${property}:\\s*([^;}]+)`).exec(written)?.[1].trim() || '';
    if (!values.includes(shown)) {
      wrong.push(`${what}'s ${property} was "${shown}", not ${values[0]}`);
    }
  };
  for (const [what, element] of [['the page', document.documentElement],
                                 ['its body', document.body]]) {
    expect(what, element, 'touch-action', 'manipulation');
    expect(what, element, 'overscroll-behavior-x', 'none');
    expect(what, element, 'overscroll-behavior-y', 'none');
    expect(what, element, '-webkit-touch-callout', 'none');
    expect(what, element, '-webkit-tap-highlight-color', 'transparent', 'rgba(0, 0, 0, 0)');
  }
  for (const frame of document.querySelectorAll('.window:not([hidden])')) {
    const select = getComputedStyle(frame).userSelect || getComputedStyle(frame).webkitUserSelect;
    if (select !== 'none') wrong.push(`a window's text could be selected (${select})`);
  }
  const viewport = document.querySelector('meta[name="viewport"]')?.content ?? '';
  const bar = document.querySelector('meta[name="apple-mobile-web-app-status-bar-style"]');
  if (!/viewport-fit=cover/.test(viewport) || bar?.content !== 'black-translucent') {
    wrong.push(`from the home screen the page would start boxed in by the status bar and ` +
               `the notch (viewport "${viewport}", status bar ${bar?.content ?? 'unsaid'})`);
  }
  return wrong;
}

runTest('web_touch_and_error_box', async (player, page) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  await firstPainted(page);
  const touchFaults = await page.evaluate(phoneTouch);
  if (touchFaults.length) {
    throw new Failure(`on a phone the page would take taps for the browser's own: ` +
                      touchFaults.join('; '));
  }
  const frame = await rectOf(page, `#${play}`);
  if (frame.x < 0 || frame.y < 0 || frame.x + frame.width > PHONE.width ||
      frame.y + frame.height > PHONE.height) {
    throw new Failure(`on a ${PHONE.width}×${PHONE.height} phone the play window showed at ` +
                      `${Math.round(frame.x)},${Math.round(frame.y)} ` +
                      `${Math.round(frame.width)}×${Math.round(frame.height)}, not all on screen`);
  }
  await page.tap(...middleOf(await player.button(play, 'スタート')));
  await until(page, () => document.activeElement.tagName !== 'BUTTON', undefined, 3000);
  const started = await pageNow(page);
  if ((await player.boxBeside(play, '制限時間')) !== '30') {
    throw new Failure(`after tapping スタート the time box showed ` +
                      `"${await player.boxBeside(play, '制限時間')}" instead of 30`);
  }

  // A tap is a press and a release: a hamster tapped while it shows scores a point.
  let taps = 0;
  for (let ticks = 0; Number(await player.boxBeside(play, '得点')) === 0 && ticks < 30; ++ticks) {
    const [picture] = await player.pictures(play);
    if (picture) {
      // A finger held on a picture presses its window, never the picture itself, which a phone
      // would offer to save or share.
      const held = await page.evaluate(([x, y]) =>
        document.elementFromPoint(x, y)?.closest('.picture')?.querySelector('img')?.alt ?? null,
      middleOf(picture));
      if (held !== null) throw new Failure(`a finger on a hamster held the picture ${held}`);
      await page.tap(...middleOf(picture));
      ++taps;
    } else {
      await runFor(page, HAMSTER_TICK_MS);
    }
  }
  const score = await player.boxBeside(play, '得点');
  if (score !== '1') {
    throw new Failure(`after ${taps} taps on hamsters as they showed, the score box showed ${score}`);
  }

  // Error boxes show in the middle of the page, which on a phone is where the scaled play
  // window has its pictures: the player drags the window down by its caption, to the foot of
  // the screen, so that hamsters show below the boxes, to be pressed through them.
  const placed = await rectOf(page, `#${play}`);
  const drop = Math.floor(PHONE.height - (placed.y + placed.height)) - 1;
  await dragCaption(page, play, drop);

  // Markup typed over the time box: the next tick cannot read it and reports it as it stands.
  // Each tick rewrites the box and so drops a selection, as on any desktop: the clock stands
  // while the box is clicked, selected and typed over.
  await player.click(...middleOf(await player.boxNextTo(play, '制限時間')));
  await page.press('Control+A');
  await page.insertText(MARKUP);
  const typed = await until(page, (markup) =>
    document.activeElement.value === markup && markup, MARKUP, 3000);
  if (!typed) {
    throw new Failure(`typing ${MARKUP} over the time box left ` +
                      `"${await player.boxBeside(play, '制限時間')}"`);
  }
  await runFor(page, TICK_MS);
  const expected = `'${MARKUP}' は整数ではありません.`;
  const shown = await page.evaluate(() => {
    const box = document.querySelector('.errorbox');
    return box && box.checkVisibility() && {
      message: box.querySelector('.message').innerText,
      caption: box.querySelector('.caption .title').textContent,
      bold: box.querySelectorAll('b').length,
      ok: [...box.querySelectorAll('button')].some((b) => b.textContent === 'OK' &&
                                                       b.checkVisibility()),
    };
  });
  if (!shown) {
    throw new Failure(`a second after typing ${MARKUP} into the time box no error box showed; ` +
                      `the page showed ${await player.describe()}`);
  }
  if (shown.message !== expected || shown.caption !== 'モコポン') {
    throw new Failure(`the error box "${shown.caption}" said "${shown.message}" instead of ` +
                      `"${expected}"`);
  }
  if (shown.bold !== 0) {
    throw new Failure('the error box drew the typed markup as bold text instead of showing it');
  }
  if (!shown.ok) throw new Failure('the error box showed no OK button');
  await player.expectOwnFonts('with an error box open');

  // Modal: a press on a hamster showing below goes nowhere. Hamsters come and go on their own
  // timer, which the error box does not stop.
  const before = await player.boxBeside(play, '得点');
  let clicks = 0;
  for (let ticks = 0; clicks === 0 && ticks < 20; ++ticks) {
    for (const picture of await player.pictures(play)) {
      await player.click(...middleOf(picture));
      ++clicks;
    }
    if (clicks === 0) await runFor(page, HAMSTER_TICK_MS);
  }
  if (clicks === 0) throw new Failure('with the error box open, no hamster showed to click');
  const after = await player.boxBeside(play, '得点');
  if (after !== before) {
    throw new Failure(`with the error box open, ${clicks} clicks on hamsters below it moved the ` +
                      `score from ${before} to ${after}`);
  }

  // The clock goes on: the failing tick comes back every second, and the game ends on time.
  const opened = await errorBoxes(page);
  await runFor(page, 2 * TICK_MS);
  const later = await errorBoxes(page);
  if (later !== opened + 2) {
    throw new Failure(`two seconds after ${opened} error boxes, ${later} showed: the time box's ` +
                      `ticks ${later < opened + 2 ? 'stopped' : 'came faster'} while an error ` +
                      `box was open`);
  }
  const elapsed = await pageNow(page) - started;
  await runFor(page, GAME_MS - elapsed - TICK_MS);
  if (await player.isShowing('もっとがんばろう')) {
    throw new Failure(`with error boxes open the game ended a second or more before time-up`);
  }
  await runFor(page, 2 * TICK_MS);
  await player.awaitWindow('もっとがんばろう', 1000, 'leaving error boxes open until time-up');

  // The top box keeps the keys: Tab leaves the focus on its OK, which Enter presses.
  const open = await errorBoxes(page);
  for (const key of ['Tab', 'Enter']) await page.press(key);
  if (!(await until(page, (open) => document.querySelectorAll('.errorbox').length < open, open,
                    3000))) {
    throw new Failure(`Tab and Enter on the top error box left ${open} boxes open, ` +
                      `the focus on ${await page.evaluate(() => document.activeElement.outerHTML)}`);
  }
  // OK closes the boxes one by one; then the windows take input again.
  for (let left = await errorBoxes(page); left > 0; left = await errorBoxes(page)) {
    await player.click(...middleOf(await rectOf(page, '.errorbox .buttons button')));
    if (!(await until(page, (left) => document.querySelectorAll('.errorbox').length < left, left,
                      3000))) {
      throw new Failure(`pressing OK left ${left} error boxes open`);
    }
  }
  // The play window's close box ends the program, whichever windows are open. Back where it
  // was, the result window does not cover it.
  await dragCaption(page, play, -drop);
  await page.tap(...middleOf(await player.button(play, '閉じる')));
  const ended = await until(page, () => {
    const ended = document.getElementById('ended');
    return !ended.hidden && ended.innerText.includes('ゲームは終了しました。');
  }, undefined, 3000);
  if (!ended) {
    throw new Failure(`after closing the error boxes and tapping the play window's close box, ` +
                      `the page showed ${await player.describe()}`);
  }
}, { ...PHONE, scale: 2, touch: true, clock: START });
