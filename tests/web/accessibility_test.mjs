// What a screen reader is told: each box by the label before it, in the browser's own
// accessibility tree; and the keyboard focus, which moves on to the next control when the
// focused スタート is pressed and disabled, as on a desktop, rather than falling to the page.
import { runTest } from './run_test.mjs';
import { Failure } from './player.mjs';

const GAME_MS = 30000;

// The names of the text boxes the browser reports, in the order of the page.
async function boxNames(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((node) => !node.ignored && node.role?.value === 'textbox')
    .map((node) => node.name?.value ?? '');
}

async function expectBoxNames(page, expected, where) {
  const names = (await boxNames(page)).sort();
  if (JSON.stringify(names) !== JSON.stringify([...expected].sort())) {
    throw new Failure(`${where}, a screen reader heard the boxes as ${JSON.stringify(names)}, ` +
                      `not ${JSON.stringify(expected)}`);
  }
}

runTest('web_accessible_names', async (player, page) => {
  await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  await expectBoxNames(page, ['制限時間', '得点'], 'on the play window');

  if ((await player.focused()) !== 'スタート') {
    throw new Failure(`on opening, the focus was on ${await player.focused()}, not スタート`);
  }
  await page.keyboard.press('Enter');
  const focused = await player.focused();
  if (focused !== 'the box beside 得点') {
    throw new Failure(`after スタート was pressed from the keyboard and disabled, the focus was ` +
                      `on ${focused}, not on the next control in the tab order, the score box`);
  }

  await player.awaitWindow('もっとがんばろう', GAME_MS + 3000, 'a game without clicks');
  await expectBoxNames(page, ['制限時間', '得点', 'あなたの得点は'],
                       'with the fail window over the play window');
});
