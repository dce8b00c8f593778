// What a screen reader is told: each box by the label before it, in the browser's own
// accessibility tree; the keyboard focus, which stays with the play window when the focused
// スタート is pressed and disabled, none of its controls having it, rather than falling to the
// page or going on to the score box, so that Space and Enter again go nowhere; and axe-core's
// WCAG rules, of which the page breaks only colour contrast, where the windows keep their
// designed colours (yellow on grey, fuchsia on grey).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { runTest } from './run_test.mjs';
import { Failure } from './player.mjs';
import { firstPainted, runFor } from './waits.mjs';

const START = Date.UTC(2026, 5, 1, 18, 0, 0);
const GAME_MS = 30000;
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
                         'utf8');
const DESIGNED = new Set(['color-contrast']);
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

async function expectBoxNames(page, expected, where) {
  const names = (await page.textboxNames(expected)).sort();
  if (JSON.stringify(names) !== JSON.stringify([...expected].sort())) {
    throw new Failure(`${where}, a screen reader heard the boxes as ${JSON.stringify(names)}, ` +
                      `not ${JSON.stringify(expected)}`);
  }
}

async function expectAxeClean(page, where) {
  await page.evaluateSource(AXE);
  const violations = await page.evaluate(async (tags) => (await window.testClock.whileReal(() =>
    window.axe.run(document, { runOnly: { type: 'tag', values: tags } })))
    .violations.map((v) => ({ id: v.id, help: v.help,
                              nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 3) })),
    WCAG);
  const broken = violations.filter((v) => !DESIGNED.has(v.id));
  if (broken.length) {
    throw new Failure(`${where}, axe-core found: ` + broken.map((v) =>
      `${v.id} (${v.help}) at ${v.nodes.join(', ')}`).join('; '));
  }
}

runTest('web_accessible_names', async (player, page) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  await firstPainted(page);
  await expectBoxNames(page, ['制限時間', '得点'], 'on the play window');
  await expectAxeClean(page, 'on the play window');

  if ((await player.focused()) !== 'スタート') {
    throw new Failure(`on opening, the focus was on ${await player.focused()}, not スタート`);
  }
  await page.press('Enter');
  const focused = await player.focused();
  if (focused !== 'the window itself') {
    throw new Failure(`after スタート was pressed from the keyboard and disabled, the focus was ` +
                      `on ${focused}, not on the play window with none of its controls`);
  }
  for (const key of [' ', 'Enter']) await page.press(key);
  const score = await player.boxBeside(play, '得点');
  const boxes = await page.evaluate(() => document.querySelectorAll('.errorbox').length);
  if (score !== '0' || boxes !== 0 || (await player.focused()) !== 'the window itself') {
    throw new Failure(`Space and Enter after スタート went somewhere: the score box read ` +
                      `"${score}"; the page showed ${await player.describe()}`);
  }

  await runFor(page, GAME_MS + 1000);
  await player.awaitWindow('もっとがんばろう', 3000, 'a game without clicks');
  await expectBoxNames(page, ['制限時間', '得点', 'あなたの得点は'],
                       'with the fail window over the play window');
  await expectAxeClean(page, 'with the fail window over the play window');
}, { clock: START });
