// A second run, on a phone's touch screen, where the windows are scaled down to fit: a tap on a
// hamster scores; markup typed into the time box
// shows literally in the error box; the error box keeps the windows below from input but not
// their timers, so the game still ends on time; the main window's close box ends the program.
import { runTest } from './run_test.mjs';
import { Failure, middleOf, sleep } from './player.mjs';

// The page's own clock, which the test holds and moves on from the error box on.
const pageNow = (page) => page.evaluate(() => Date.now());

const GAME_MS = 30000;
const TICK_MS = 1000;        // the time box's
const HAMSTER_TICK_MS = 350;
const MARKUP = '<b>1</b>';
const PHONE = { width: 390, height: 844 };

// Drags a window by the first letter of its caption, which shows even where another window
// covers the rest of the caption.
async function dragCaption(page, window, by) {
  const before = await window.boundingBox();
  const title = await window.locator('.caption .title').boundingBox();
  const [x, y] = [title.x + title.height / 2, title.y + title.height / 2];
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x, y + by, { steps: 4 });
  await page.mouse.up();
  const after = await window.boundingBox();
  if (Math.abs(after.y - (before.y + by)) > 1) {
    throw new Failure(`dragging the window's caption ${by} px down moved its top from ` +
                      `${Math.round(before.y)} to ${Math.round(after.y)}`);
  }
}

runTest('web_touch_and_error_box', async (player, page) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  const frame = await play.boundingBox();
  if (frame.x < 0 || frame.y < 0 || frame.x + frame.width > PHONE.width ||
      frame.y + frame.height > PHONE.height) {
    throw new Failure(`on a ${PHONE.width}×${PHONE.height} phone the play window showed at ` +
                      `${Math.round(frame.x)},${Math.round(frame.y)} ` +
                      `${Math.round(frame.width)}×${Math.round(frame.height)}, not all on screen`);
  }
  await page.touchscreen.tap(...middleOf(
    await play.getByRole('button', { name: 'スタート', exact: true }).boundingBox()));
  const started = await pageNow(page);
  if ((await player.boxBeside(play, '制限時間')) !== '30') {
    throw new Failure(`after tapping スタート the time box showed ` +
                      `"${await player.boxBeside(play, '制限時間')}" instead of 30`);
  }

  // A tap is a press and a release: a hamster tapped while it shows scores a point.
  let taps = 0;
  while (Number(await player.boxBeside(play, '得点')) === 0 && taps < 30) {
    const [picture] = await player.pictures(play);
    if (picture) {
      await page.touchscreen.tap(...middleOf(picture));
      ++taps;
    }
    await sleep(20);
  }
  const score = await player.boxBeside(play, '得点');
  if (score !== '1') {
    throw new Failure(`after ${taps} taps on hamsters as they showed, the score box showed ${score}`);
  }

  // Error boxes show in the middle of the page, which on a phone is where the scaled play
  // window has its pictures: the player drags the window down by its caption, to the foot of
  // the screen, so that hamsters show below the boxes, to be pressed through them.
  const placed = await play.boundingBox();
  const drop = Math.floor(PHONE.height - (placed.y + placed.height)) - 1;
  await dragCaption(page, play, drop);

  // Markup typed over the time box: the next tick cannot read it and reports it as it stands.
  // Each tick rewrites the box and so drops a selection, as on any desktop: the page's clock is
  // held while the box is clicked, selected and typed over, and moved on by the test from then.
  // (Held a little ahead of now: the clock runs on while the test asks for the time.)
  await page.clock.pauseAt(await pageNow(page) + 500);
  await player.click(...middleOf(await player.boxNextTo(play, '制限時間')));
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText(MARKUP);
  const typed = await player.boxBeside(play, '制限時間');
  if (typed !== MARKUP) throw new Failure(`typing ${MARKUP} over the time box left "${typed}"`);
  await page.clock.runFor(TICK_MS);
  const expected = `'${MARKUP}' は整数ではありません.`;
  const errorBox = page.locator('.errorbox').first();
  if (!(await errorBox.isVisible())) {
    throw new Failure(`a second after typing ${MARKUP} into the time box no error box showed; ` +
                      `the page showed ${await player.describe()}`);
  }
  const message = await errorBox.locator('.message').innerText();
  const caption = await errorBox.locator('.caption').innerText();
  if (message !== expected || caption !== 'モコポン') {
    throw new Failure(`the error box "${caption}" said "${message}" instead of "${expected}"`);
  }
  if ((await errorBox.locator('b').count()) !== 0) {
    throw new Failure('the error box drew the typed markup as bold text instead of showing it');
  }
  if (!(await errorBox.getByRole('button', { name: 'OK' }).isVisible())) {
    throw new Failure('the error box showed no OK button');
  }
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
    if (clicks === 0) await page.clock.runFor(HAMSTER_TICK_MS);
  }
  if (clicks === 0) throw new Failure('with the error box open, no hamster showed to click');
  const after = await player.boxBeside(play, '得点');
  if (after !== before) {
    throw new Failure(`with the error box open, ${clicks} clicks on hamsters below it moved the ` +
                      `score from ${before} to ${after}`);
  }

  // The clock goes on: the failing tick comes back every second, and the game ends on time.
  const opened = await page.locator('.errorbox').count();
  await page.clock.runFor(2 * TICK_MS);
  const later = await page.locator('.errorbox').count();
  if (later !== opened + 2) {
    throw new Failure(`two seconds after ${opened} error boxes, ${later} showed: the time box's ` +
                      `ticks ${later < opened + 2 ? 'stopped' : 'came faster'} while an error ` +
                      `box was open`);
  }
  const elapsed = await pageNow(page) - started;
  await page.clock.runFor(GAME_MS - elapsed - TICK_MS);
  if (await player.window('もっとがんばろう').isVisible()) {
    throw new Failure(`with error boxes open the game ended a second or more before time-up`);
  }
  await page.clock.runFor(2 * TICK_MS);
  await player.awaitWindow('もっとがんばろう', 1000, 'leaving error boxes open until time-up');
  await page.clock.resume();

  // OK closes the boxes one by one; then the windows take input again.
  while ((await page.locator('.errorbox').count()) > 0) {
    const ok = page.locator('.errorbox').last().getByRole('button', { name: 'OK' });
    await player.click(...middleOf(await ok.boundingBox()));
  }
  // The play window's close box ends the program, whichever windows are open. Back where it
  // was, the result window does not cover it.
  await dragCaption(page, play, -drop);
  await page.touchscreen.tap(...middleOf(
    await play.getByRole('button', { name: '閉じる' }).boundingBox()));
  try {
    await page.getByText('ゲームは終了しました。').waitFor({ state: 'visible', timeout: 3000 });
  } catch {
    throw new Failure(`after closing the error boxes and tapping the play window's close box, ` +
                      `the page showed ${await player.describe()}`);
  }
}, { hasTouch: true, isMobile: true, viewport: PHONE, deviceScaleFactor: 2 },
(page) => page.clock.install());
