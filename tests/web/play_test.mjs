// A whole run as a person plays it: the normal level cleared, はい, a hard game failed, リトライ
// and its countdown, the retried game failed too, 終了, and the ended page. The page's clock is
// held and moved on by the test a hamster's tick at a time, so a 30-second game takes a few
// seconds and every timer is held to the millisecond.
import { runTest } from './run_test.mjs';
import { Failure, middleOf, until } from './player.mjs';
import { firstPainted, runFor } from './waits.mjs';

const START = Date.UTC(2026, 3, 1, 9, 0, 0);
const GAME_MS = 30000;
const TICK_MS = 350;        // the normal level's pop-up tick
const RETRY_MS = 5000;      // リトライ's countdown
const CLEAR_SCORE = 45;     // clears with room: 41 is enough

const rectOf = (page, selector) => page.evaluate((selector) => {
  const { x, y, width, height } = document.querySelector(selector).getBoundingClientRect();
  return { x, y, width, height };
}, selector);

runTest('web_play', async (player, page) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  await firstPainted(page);
  await player.expectIdle('before スタート');
  await player.expectOwnFonts('with the first window open');

  // The window opens with スタート focused; Tab goes on to the score box, then the time box.
  const tabbed = [await player.focused()];
  for (let i = 0; i < 2; ++i) {
    await page.press('Tab');
    tabbed.push(await player.focused());
  }
  const order = ['スタート', 'the box beside 得点', 'the box beside 制限時間'];
  if (tabbed.join() !== order.join()) {
    throw new Failure(`the focus went ${tabbed.join(', ')} instead of ${order.join(', ')}`);
  }

  // Dragged by its caption, the window moves and the game inside it plays on as before.
  const placed = await rectOf(page, `#${play}`);
  const caption = await rectOf(page, `#${play} .caption .title`);
  await page.mouseMove(caption.x + 20, caption.y + caption.height / 2);
  await page.mouseDown();
  await page.mouseMove(caption.x + 60, caption.y + caption.height / 2 + 30, 5);
  await page.mouseUp();
  const moved = await rectOf(page, `#${play}`);
  if (Math.round(moved.x - placed.x) !== 40 || Math.round(moved.y - placed.y) !== 30) {
    throw new Failure(`dragging the play window's caption by 40,30 moved the window by ` +
                      `${Math.round(moved.x - placed.x)},${Math.round(moved.y - placed.y)}`);
  }

  await player.press(play, 'スタート');
  await until(page, () => document.activeElement.tagName !== 'BUTTON', undefined, 3000);
  // スタート is disabled while a game runs: greyed, and pressing it does not restart the clock.
  if (!(await player.button(play, 'スタート')).disabled) {
    throw new Failure('スタート still looked pressable once the game had started');
  }
  // At 29 s left, a press on it must not start the game again: the time box goes on to 28,
  // not back to 30.
  await runFor(page, 1000);
  const first = await player.boxBeside(play, '制限時間');
  await player.press(play, 'スタート');
  await runFor(page, 1000);
  const clock = await player.boxBeside(play, '制限時間');
  if (first !== '29' || clock !== '28') {
    throw new Failure(`a second after スタート the time box showed "${first}", and a second ` +
                      `after pressing the disabled スタート "${clock}", not 29 then 28`);
  }

  // Click every hamster that shows, a tick at a time, until the score clears with room; then
  // wait for a second before time-up.
  let spent = 2000;
  for (; spent + TICK_MS < GAME_MS - 1000; spent += TICK_MS) {
    if (Number(await player.boxBeside(play, '得点')) >= CLEAR_SCORE) break;
    for (const picture of await player.pictures(play)) await player.click(...middleOf(picture));
    await runFor(page, TICK_MS);
  }
  await runFor(page, GAME_MS - 1000 - spent);
  const score = Number(await player.boxBeside(play, '得点'));
  if (score < CLEAR_SCORE) {
    throw new Failure(`clicking every hamster that showed for ${GAME_MS / 1000 - 1} s, the score ` +
                      `box showed only ${score}`);
  }
  if (await player.isShowing('クリアおめでとう')) {
    throw new Failure('the clear window opened a second before time-up');
  }
  await runFor(page, 2000);
  const clear = await player.awaitWindow('クリアおめでとう', 3000, 'time-up with ' + score);
  const shown = await player.boxBeside(clear, 'あなたの得点は');
  if (shown !== String(score)) {
    throw new Failure(`the clear window said the score was ${shown}; the play window showed ` +
                      `${score}`);
  }

  await player.press(clear, 'はい');
  const hard = await player.awaitWindow('クリアできるかな？', 3000, 'pressing はい');
  await player.awaitGone('目指せ40点!!', 3000, 'pressing はい');

  await player.press(hard, 'スタート');
  await until(page, () => document.activeElement.tagName !== 'BUTTON', undefined, 3000);
  await runFor(page, GAME_MS + 1000);
  const failWindow = await player.awaitWindow('もっと連打しよう', 3000,
                                              'a hard game with no clicks');
  await player.expectIdle('once the hard game had ended');
  const failScore = await player.boxBeside(failWindow, 'あなたの得点は');
  if (failScore !== '0') {
    throw new Failure(`after a hard game without a click, the fail window said ${failScore}`);
  }

  // リトライ, by the keyboard: a window opens with its first button focused, and Enter presses
  // it. The score box empties, and five seconds later the next game starts by itself.
  await page.press('Enter');
  await player.awaitGone('もっと連打しよう', 3000, 'pressing リトライ');
  if ((await player.boxBeside(hard, '得点')) !== '') {
    throw new Failure(`after pressing リトライ, the score box showed ` +
                      `"${await player.boxBeside(hard, '得点')}" instead of nothing`);
  }
  await runFor(page, RETRY_MS - 100);
  const early = await player.boxBeside(hard, '制限時間');
  await runFor(page, 100);
  const started = await player.boxBeside(hard, '制限時間');
  await runFor(page, 1000);
  const counting = await player.boxBeside(hard, '制限時間');
  if (early === '30' || started !== '30' || counting !== '29') {
    throw new Failure(`after リトライ the time box showed "${early}" at 4.9 s, "${started}" at ` +
                      `5 s and "${counting}" at 6 s: not the next game starting at 5 s`);
  }

  await runFor(page, GAME_MS);
  const failAgain = await player.awaitWindow('もっと連打しよう', 3000, 'the retried hard game');
  await player.press(failAgain, '終了');
  const ended = await until(page, () => {
    const ended = document.getElementById('ended');
    return !ended.hidden && ended.innerText.includes('ゲームは終了しました。') &&
      document.querySelectorAll('.window:not([hidden])').length === 0;
  }, undefined, 3000);
  if (!ended) throw new Failure(`after pressing 終了, the page showed ${await player.describe()}`);
  await player.expectOwnFonts('on the ended page');

  // Playing again loads the game afresh.
  await player.click(...middleOf(await page.evaluate(() => {
    const { x, y, width, height } = document.getElementById('play-again').getBoundingClientRect();
    return { x, y, width, height };
  })));
  await player.awaitWindow('目指せ40点!!', 5000, 'pressing もう一度遊ぶ');
}, { clock: START });
