// A whole run as a person plays it: the normal level cleared, はい, a hard game failed, リトライ
// and its countdown, the retried game failed too, 終了, and the ended page.
import { runTest } from './run_test.mjs';
import { Failure, middleOf, sleep } from './player.mjs';
import { awaitBoxText, nextBoxText } from './waits.mjs';

const GAME_MS = 30000;
const CLEAR_SCORE = 45;  // clears with room: 41 is enough

runTest('web_play', async (player, page) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  await player.expectIdle('before スタート');
  await player.expectOwnFonts('with the first window open');

  // The window opens with スタート focused; Tab goes on to the score box, then the time box.
  const tabbed = [await player.focused()];
  for (let i = 0; i < 2; ++i) {
    await page.keyboard.press('Tab');
    tabbed.push(await player.focused());
  }
  const order = ['スタート', 'the box beside 得点', 'the box beside 制限時間'];
  if (tabbed.join() !== order.join()) {
    throw new Failure(`the focus went ${tabbed.join(', ')} instead of ${order.join(', ')}`);
  }

  // Dragged by its caption, the window moves and the game inside it plays on as before.
  const placed = await play.boundingBox();
  const caption = await play.locator('.caption .title').boundingBox();
  await page.mouse.move(caption.x + 20, caption.y + caption.height / 2);
  await page.mouse.down();
  await page.mouse.move(caption.x + 60, caption.y + caption.height / 2 + 30, { steps: 5 });
  await page.mouse.up();
  const moved = await play.boundingBox();
  if (Math.round(moved.x - placed.x) !== 40 || Math.round(moved.y - placed.y) !== 30) {
    throw new Failure(`dragging the play window's caption by 40,30 moved the window by ` +
                      `${Math.round(moved.x - placed.x)},${Math.round(moved.y - placed.y)}`);
  }

  await player.press(play, 'スタート');
  const started = Date.now();

  // スタート is disabled while a game runs: greyed, and pressing it does not restart the clock.
  if (!(await play.getByRole('button', { name: 'スタート', exact: true }).isDisabled())) {
    throw new Failure('スタート still looked pressable once the game had started');
  }
  // Once the clock reads 29, a press on it must not start the game again: the time box goes on
  // to 28, not back to 30.
  await awaitBoxText(player, play, '制限時間', '29', 3000, 'pressing スタート');
  await player.press(play, 'スタート');
  const clock = await nextBoxText(player, play, '制限時間', '29', 3000,
                                  'pressing the disabled スタート');
  if (clock !== '28') {
    throw new Failure(`after pressing the disabled スタート at 29 s left, the time box went on ` +
                      `to "${clock}" instead of 28`);
  }

  // Click every hamster that shows until the score is safely past 40.
  let score = 0;
  while (score < CLEAR_SCORE && Date.now() - started < GAME_MS - 1000) {
    for (const picture of (await player.pictures(play)).slice(0, 3)) {
      await player.click(...middleOf(picture));
    }
    score = Number(await player.boxBeside(play, '得点'));
  }
  if (score < CLEAR_SCORE) {
    throw new Failure(`clicking every hamster that showed for ${GAME_MS / 1000} s, the score ` +
                      `box showed only ${score}`);
  }
  const clear = await player.awaitWindow('クリアおめでとう', GAME_MS + 3000, 'scoring ' + score);
  const clearedAfter = Date.now() - started;
  if (clearedAfter < GAME_MS - 1000) {
    throw new Failure(`the clear window opened ${clearedAfter} ms after スタート, before time-up`);
  }
  const final = await player.boxBeside(play, '得点');
  const shown = await player.boxBeside(clear, 'あなたの得点は');
  if (shown !== final) {
    throw new Failure(`the clear window said the score was ${shown}; the play window showed ${final}`);
  }

  await player.press(clear, 'はい');
  const hard = await player.awaitWindow('クリアできるかな？', 3000, 'pressing はい');
  await player.awaitGone('目指せ40点!!', 3000, 'pressing はい');

  await player.press(hard, 'スタート');
  const failWindow = await player.awaitWindow('もっと連打しよう', GAME_MS + 3000,
                                              'a hard game with no clicks');
  await player.expectIdle('once the hard game had ended');
  const failScore = await player.boxBeside(failWindow, 'あなたの得点は');
  if (failScore !== '0') {
    throw new Failure(`after a hard game without a click, the fail window said ${failScore}`);
  }

  // リトライ, by the keyboard: a window opens with its first button focused, and Enter presses
  // it. The score box empties, and five seconds later the next game starts by itself.
  await page.keyboard.press('Enter');
  const retried = Date.now();
  await player.awaitGone('もっと連打しよう', 3000, 'pressing リトライ');
  if ((await player.boxBeside(hard, '得点')) !== '') {
    throw new Failure(`after pressing リトライ, the score box showed ` +
                      `"${await player.boxBeside(hard, '得点')}" instead of nothing`);
  }
  let restartedAfter = null;
  while (Date.now() - retried < 8000) {
    if ((await player.boxBeside(hard, '制限時間')) === '30') {
      restartedAfter = Date.now() - retried;
      break;
    }
    await sleep(50);
  }
  if (restartedAfter === null || restartedAfter < 4500) {
    throw new Failure(restartedAfter === null
      ? `8 s after pressing リトライ the time box still showed ` +
        `"${await player.boxBeside(hard, '制限時間')}": the next game did not start`
      : `the next game started ${restartedAfter} ms after リトライ, before the five-second countdown`);
  }
  const counting = await nextBoxText(player, hard, '制限時間', '30', 3000,
                                     'the retried game started');
  if (counting !== '29') {
    throw new Failure(`the retried game's clock went from 30 to "${counting}", not 29`);
  }

  const failAgain = await player.awaitWindow('もっと連打しよう', GAME_MS + 3000,
                                             'the retried hard game');
  await player.press(failAgain, '終了');
  try {
    await page.getByText('ゲームは終了しました。').waitFor({ state: 'visible', timeout: 3000 });
  } catch {
    throw new Failure(`after pressing 終了, the page showed ${await player.describe()}`);
  }
  if ((await page.locator('.window:not([hidden])').count()) !== 0) {
    throw new Failure(`after pressing 終了, windows stayed open: ${await player.describe()}`);
  }
  await player.expectOwnFonts('on the ended page');

  // Playing again loads the game afresh.
  await page.getByRole('button', { name: 'もう一度遊ぶ' }).click();
  await player.awaitWindow('目指せ40点!!', 5000, 'pressing もう一度遊ぶ');
});
