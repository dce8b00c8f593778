// The page on its own clock, as a player's browser runs it. Every other game in the tests runs
// on a clock the test holds; this one proves that the page's own timers wake the game, at the
// pace of real seconds.
import { runTest } from './run_test.mjs';
import { Failure, sleep } from './player.mjs';

// Timers never fire early; a busy machine makes them late, never by this much.
const LATEST_MS = 10000;

async function awaitTimeBox(player, play, left, after) {
  const deadline = Date.now() + LATEST_MS;
  for (;;) {
    const shown = await player.boxBeside(play, '制限時間');
    if (shown === left) return Date.now();
    if (Date.now() > deadline) {
      throw new Failure(`the time box still showed "${shown}" ${LATEST_MS / 1000} s after ` +
                        `${after}, not ${left}`);
    }
    await sleep(20);
  }
}

runTest('web_real_clock', async (player) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  const beforePress = Date.now();
  await player.press(play, 'スタート');
  await awaitTimeBox(player, play, '29', 'pressing スタート');
  const twoSecondsIn = await awaitTimeBox(player, play, '28', 'the box showed 29');
  // The game cannot start before the press: two of its seconds are two real ones at least.
  if (twoSecondsIn - beforePress < 2000) {
    throw new Failure(`the time box went from 30 to 28 in ${twoSecondsIn - beforePress} ms`);
  }
  const deadline = Date.now() + LATEST_MS;
  while ((await player.pictures(play)).length === 0) {
    if (Date.now() > deadline) {
      throw new Failure(`no hamster showed in ${LATEST_MS / 1000} s of a game on the page's ` +
                        'own clock');
    }
    await sleep(50);
  }
});
