// A second run, on a phone's touch screen, where the windows are scaled down to fit: a tap on a
// hamster scores; markup typed into the time box
// shows literally in the error box; the error box keeps the windows below from input but not
// their timers, so the game still ends on time; the main window's close box ends the program.
import { runTest } from './run_test.mjs';
import { Failure, middleOf, sleep } from './player.mjs';

const GAME_MS = 30000;
const MARKUP = '<b>1</b>';
const PHONE = { width: 390, height: 844 };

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
  const started = Date.now();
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

  // Markup typed over the time box: the next tick cannot read it and reports it as it stands.
  // Each tick rewrites the box and so drops a selection, as on any desktop; typing just after
  // one leaves almost a second before the next.
  const shown = await player.boxBeside(play, '制限時間');
  const tickWait = Date.now();
  while ((await player.boxBeside(play, '制限時間')) === shown) {
    if (Date.now() - tickWait > 1500) {
      throw new Failure(`the time box stayed at ${shown} for 1.5 s during a game`);
    }
    await sleep(5);
  }
  await player.click(...middleOf(await player.boxNextTo(play, '制限時間')));
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText(MARKUP);
  const expected = `'${MARKUP}' は整数ではありません.`;
  const errorBox = page.locator('.errorbox').first();
  try {
    await errorBox.waitFor({ state: 'visible', timeout: 2000 });
  } catch {
    throw new Failure(`typing ${MARKUP} into the time box opened no error box; the page showed ` +
                      `${await player.describe()}`);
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

  // Modal: a press on the play window below goes nowhere.
  const before = await player.boxBeside(play, '得点');
  for (let i = 0; i < 10; ++i) {
    const [picture] = await player.pictures(play);
    if (picture) await player.click(...middleOf(picture));
    await sleep(100);
  }
  const after = await player.boxBeside(play, '得点');
  if (after !== before) {
    throw new Failure(`with the error box open, clicks on hamsters below it moved the score from ` +
                      `${before} to ${after}`);
  }

  // The clock goes on: the failing tick comes back every second, and the game ends on time.
  const opened = await page.locator('.errorbox').count();
  await sleep(2200);
  const later = await page.locator('.errorbox').count();
  if (later < opened + 2) {
    throw new Failure(`2.2 s after the first error box, ${later} boxes showed: the time box's ` +
                      `ticks stopped while an error box was open`);
  }
  await player.awaitWindow('もっとがんばろう', GAME_MS + 3000 - (Date.now() - started),
                           'leaving error boxes open until time-up');
  const endedAfter = Date.now() - started;
  if (endedAfter < GAME_MS - 1000 || endedAfter > GAME_MS + 1500) {
    throw new Failure(`with error boxes open the game ended ${endedAfter} ms after スタート`);
  }

  // OK closes the boxes one by one; then the windows take input again.
  while ((await page.locator('.errorbox').count()) > 0) {
    const ok = page.locator('.errorbox').last().getByRole('button', { name: 'OK' });
    await player.click(...middleOf(await ok.boundingBox()));
  }
  // The play window's close box ends the program, whichever windows are open.
  await page.touchscreen.tap(...middleOf(
    await play.getByRole('button', { name: '閉じる' }).boundingBox()));
  try {
    await page.getByText('ゲームは終了しました。').waitFor({ state: 'visible', timeout: 3000 });
  } catch {
    throw new Failure(`after closing the error boxes and tapping the play window's close box, ` +
                      `the page showed ${await player.describe()}`);
  }
}, { hasTouch: true, isMobile: true, viewport: PHONE, deviceScaleFactor: 2 });
