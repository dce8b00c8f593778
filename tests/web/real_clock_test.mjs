// The page on its own clock, as a player's browser runs it. Every other game in the tests runs
// on a clock the test holds; this one proves that the page's own timers wake the game, at the
// pace of real seconds. Each second of the time box and each hamster lasts only a moment: the
// page records every change with its time (recordChanges), and the test reads the record.
import { recordChanges } from './before_page.mjs';
import { runTest } from './run_test.mjs';
import { Failure } from './player.mjs';

// Timers never fire early; a busy machine makes them late, never by this much.
const LATEST_MS = 10000;
const TIME_BOX = '制限時間';

runTest('web_real_clock', async (player, page) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  const beforePress = await page.evaluate(() => performance.now());
  await player.press(play, 'スタート');
  const since = beforePress;
  const shown = async () => (await player.recorded(play, { label: TIME_BOX, since }))
    .map(({ value, at }) => `"${value}" at ${Math.round(at - beforePress)} ms`).join(', ') ||
    'nothing new';
  const twoSecondsIn = await player.awaitRecorded(play, { label: TIME_BOX, since, value: '28' },
                                                  2 * LATEST_MS);
  if (!twoSecondsIn) {
    throw new Failure(`${2 * LATEST_MS / 1000} s after pressing スタート the time box had not ` +
                      `shown 28; from the press it showed ${await shown()}`);
  }
  const seconds = (await player.recorded(play, { label: TIME_BOX, since })).map((c) => c.value);
  if (seconds.indexOf('29') < 0 || seconds.indexOf('29') > seconds.indexOf('28')) {
    throw new Failure(`the time box went to 28 without 29 before it: ${await shown()}`);
  }
  // The game cannot start before the press: two of its seconds are two real ones at least.
  if (twoSecondsIn.at - beforePress < 2000) {
    throw new Failure(`the time box went from 30 to 28 in ${twoSecondsIn.at - beforePress} ms: ` +
                      `${await shown()}`);
  }
  const hamster = await player.awaitRecorded(play, { since, hidden: false }, LATEST_MS);
  if (!hamster) {
    throw new Failure(`no hamster had shown ${LATEST_MS / 1000} s after the time box showed 28, ` +
                      'on the page\'s own clock');
  }
}, { before: [[recordChanges]] });
