// Games in a row on the page, on a clock the test drives, judged on how the page's elements and
// listeners and the program's memory grow per game: 250 normal games (most failed at 30 points
// and retried, every third cleared and retried at normal), the last cleared and はい, then 250
// hard games (failed at 35, every other one with a click on a penalty frog), the last cleared
// and ended. In every game the score box is typed over once and the error box that follows
// dismissed; every other retry waits out the countdown, the rest press スタート at once. Each
// level is judged on its own games.
//
// The player runs inside the page, to afford a wake-up in well under a millisecond: the clicks
// are pointer events dispatched on the windows' own elements. The play tests press with the
// browser's real pointer, touch and keyboard.
import { spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { runTest } from './run_test.mjs';
import { Failure, until } from './player.mjs';

const NORMAL_GAMES = 250;
const HARD_GAMES = 250;
// The time of day the page's clock is held at (before_page.mjs), from which the test moves it.
const SOAK_START = Date.UTC(2024, 0, 15, 3);

// Each window by a label only it shows.
const WINDOWS = {
  normal: '目指せ40点!!',
  normalFail: '残念でした。もっとがんばろう。',
  normalClear: 'レベル（普通）クリアおめでとう！！',
  hard: 'クリアできるかな？',
  hardFail: '残念でした。もっと連打しよう。',
  hardClear: 'Congratulations!',
};

// Every game in order: how it starts, where the player stops scoring, the window it ends in.
function gamesToPlay() {
  const games = [];
  let answer = null;  // the previous game's result window and the button that leaves it
  for (let i = 0; i < NORMAL_GAMES; ++i) {
    const clear = i % 3 === 2 || i === NORMAL_GAMES - 1;
    games.push({ level: 'normal', play: WINDOWS.normal, answer,
                 countdown: answer !== null && i % 2 === 1, target: clear ? 45 : 30,
                 penalty: false, result: clear ? WINDOWS.normalClear : WINDOWS.normalFail });
    answer = clear ? [WINDOWS.normalClear, 'いいえ普通でリトライ'] : [WINDOWS.normalFail, 'リトライ'];
  }
  answer = [WINDOWS.normalClear, 'はい'];
  for (let i = 0; i < HARD_GAMES; ++i) {
    const clear = i === HARD_GAMES - 1;
    games.push({ level: 'hard', play: WINDOWS.hard, answer,
                 countdown: i % 2 === 1, target: clear ? 45 : 35, penalty: !clear && i % 2 === 0,
                 result: clear ? WINDOWS.hardClear : WINDOWS.hardFail });
    answer = [WINDOWS.hardFail, 'リトライ'];
  }
  return games;
}

// In the page: leaves the previous result window, starts the game (at once, or by waiting out
// the countdown), plays it to its result window and reads what the page holds then. Between
// wake-ups the page is left idle for its own tasks and rendering.
async function playGame(game) {
  const GAME_LIMIT_MS = 45000;  // 30 s of play, 5 of countdown, and room
  const PENALTY_FROM = 31;

  const frames = [...document.querySelectorAll('section.window')];
  const windowShowing = (text) =>
    frames.find((frame) => [...frame.querySelectorAll('.label')].some((l) => l.textContent === text));
  const boxBeside = (frame, label) => {
    const caption = [...frame.querySelectorAll('.label')].find((l) => l.textContent === label);
    return frame.querySelector(`input[aria-labelledby="${caption.id}"]`);
  };
  const button = (frame, caption) =>
    [...frame.querySelectorAll('button')].find((b) => b.textContent === caption);
  const type = (box, text) => {
    box.value = text;
    box.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const click = (picture) => {
    const client = picture.parentElement;
    const at = picture.getBoundingClientRect();
    const where = { clientX: at.left + at.width / 2, clientY: at.top + at.height / 2,
                    pointerId: 1, pointerType: 'mouse', isPrimary: true, button: 0,
                    bubbles: true, cancelable: true, composed: true };
    client.dispatchEvent(new PointerEvent('pointerdown', { ...where, buttons: 1 }));
    client.dispatchEvent(new PointerEvent('pointerup', { ...where, buttons: 0 }));
  };
  const shownErrorBox = () => [...document.querySelectorAll('.errorbox')].find((box) => !box.hidden);

  const play = windowShowing(game.play);
  const result = windowShowing(game.result);
  const scoreBox = boxBeside(play, '得点');
  const timeBox = boxBeside(play, '制限時間');
  const pictures = [...play.querySelectorAll('.picture')];
  const penaltyFrogs = pictures.filter((p) => p.querySelector('img').alt.includes('減点'));
  const scoring = pictures.filter((p) => !penaltyFrogs.includes(p));
  const channel = new MessageChannel();
  const idle = () => new Promise((resolve) => {
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });

  if (game.answer) {
    const [text, caption] = game.answer;
    button(windowShowing(text), caption).click();
  }
  if (!game.countdown) button(play, 'スタート').click();

  let started = false;  // the time box reads 30 once the game has started
  let errorBoxes = 0;
  let penalties = 0;
  let next = 0;  // the picture to try first, so that every one gets hit
  const clock = window.testClock;
  const begun = clock.now();
  // One look and at most one click by the player, after each wake-up.
  const act = () => {
    started ||= timeBox.value === '30';
    const score = Number(scoreBox.value);
    if (!started || scoreBox.value === '' || Number.isNaN(score)) return null;
    if (game.penalty && penalties === 0 && score >= PENALTY_FROM) {
      const frog = penaltyFrogs.find((p) => !p.hidden);
      if (!frog) return null;  // waits for one to show
      // One left showing from the last game stays harmless until the score lets them in again.
      click(frog);
      if (Number(scoreBox.value) === score - 5) ++penalties;
      else if (scoreBox.value !== String(score)) {
        return `a click on a penalty frog at ${score} points left the score box at ` +
               `"${scoreBox.value}"`;
      }
      return null;
    }
    if (score >= game.target) return null;
    const shown = scoring.map((_, k) => scoring[(next + k) % scoring.length]).find((p) => !p.hidden);
    if (!shown) return null;
    next = (scoring.indexOf(shown) + 1) % scoring.length;
    // Typed over, the score box cannot be read by the next hit; OK, and the player types the
    // score back. A picture that does not score yet leaves the box alone: typed back, and the
    // next click tries again.
    const typing = errorBoxes === 0;
    if (typing) type(scoreBox, 'x');
    click(shown);
    const box = shownErrorBox();
    if (box) {
      ++errorBoxes;
      box.querySelector('button').click();
    }
    if (typing) type(scoreBox, String(score));
    return null;
  };

  try {
    while (result.hidden) {
      await idle();
      if (clock.now() - begun > GAME_LIMIT_MS) {
        return { failure: `${GAME_LIMIT_MS / 1000} s into the game no result window showed` };
      }
      if (!clock.runNext()) return { failure: 'the page had no wake-up due' };
      const failure = act();
      if (failure) return { failure };
    }
  } finally {
    channel.port1.close();
  }
  if (shownErrorBox()) return { failure: 'an error box was still open at the result window' };
  return {
    shown: result.querySelector('input').value,
    errorBoxes,
    penalties,
    elements: document.getElementsByTagName('*').length,
    memory: Module.HEAP8.buffer.byteLength,  // the WebAssembly.Memory's
    heap: Module._test_only_heap_in_use() >>> 0,
  };
}

// Judges each reading with the soaks' shared rule and prints what it says. The readings are left
// beside the test's other output, as the judge read them.
function verdict(readings) {
  const lines = readings.map(([measure, what, values]) => `${measure}\t${what}\t${values.join(' ')}\n`);
  const kept = path.join(process.env.MOKOPON_TEST_OUTPUT ?? os.tmpdir(), 'web_soak-readings.tsv');
  mkdirSync(path.dirname(kept), { recursive: true });
  writeFileSync(kept, lines.join(''));
  console.log(`the readings after each game: ${kept}`);
  const judged = spawnSync(process.argv[3], { input: lines.join(''), encoding: 'utf8' });
  process.stdout.write(judged.stdout);
  if (judged.status !== 0) throw new Failure(`the soak's judge said: ${judged.stderr.trim()}`);
}

runTest('web_soak', async (player, page) => {
  await player.awaitWindow(WINDOWS.normal, 5000, 'opening the page');
  // The page builds the windows not shown yet one a task after its first paint, on timers the
  // held clock runs only when told: every game looks its windows up at its start.
  const allBuilt = (texts) => {
    testClock.runFor(0);
    const labels = new Set([...document.querySelectorAll('section.window .label')]
      .map((label) => label.textContent));
    return texts.every((text) => labels.has(text));
  };
  if (!await until(page, allBuilt, Object.values(WINDOWS), 5000)) {
    throw new Failure(`5 s after the first window showed, the page had not built the others`);
  }
  const cdp = await page.page.context().newCDPSession(page.page);  // Chromium's alone
  await cdp.send('Performance.enable');
  const readings = { normal: [], hard: [] };
  const began = Date.now();
  const games = gamesToPlay();
  for (const [n, game] of games.entries()) {
    const after = await page.evaluate(playGame, game);
    if (after.failure) {
      throw new Failure(`in game ${n + 1} (${game.level}), ${after.failure}; the page showed ` +
                        `${await player.describe()}`);
    }
    const cleared = game.target > 40;
    const score = Number(after.shown);
    if (cleared ? score < 41 : score < game.target || score > 40) {
      throw new Failure(`game ${n + 1} (${game.level}) played to ${game.target} points ended ` +
                        `with ${after.shown} in its result window`);
    }
    if (after.errorBoxes !== 1) {
      throw new Failure(`in game ${n + 1} (${game.level}), a hit on the typed-over score box ` +
                        `showed ${after.errorBoxes} error boxes instead of one`);
    }
    if (game.penalty && after.penalties !== 1) {
      throw new Failure(`in game ${n + 1} (hard), no penalty frog showed from 31 points on`);
    }
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = (name) => metrics.find((m) => m.name === name).value;
    readings[game.level].push({ ...after, nodes: metric('Nodes'),
                                listeners: metric('JSEventListeners') });
  }
  const seconds = (Date.now() - began) / 1000;
  console.log(`${games.length} games in ${seconds.toFixed(1)} s, ` +
              `${(games.length / seconds).toFixed(1)} games a second`);

  await player.press(await player.awaitWindow(WINDOWS.hardClear, 1000, 'the last game'), '終了');
  if (!await until(page, () => !document.getElementById('ended').hidden, undefined, 3000)) {
    throw new Failure(`after 終了 in the last game's window, the page showed ` +
                      `${await player.describe()}`);
  }

  const judged = [];
  for (const [level, name] of [['normal', 'normal level'], ['hard', 'hard level']]) {
    const series = (key) => readings[level].map((r) => r[key]);
    judged.push(
      ['objects', `${name}: the page's elements`, series('elements')],
      ['objects', `${name}: DOM nodes alive after a collection`, series('nodes')],
      ['objects', `${name}: event listeners alive after a collection`, series('listeners')],
      ['bytes', `${name}: WebAssembly memory`, series('memory')],
      ['bytes', `${name}: the program's heap in use`, series('heap')]);
  }
  verdict(judged);
}, { clock: SOAK_START });
