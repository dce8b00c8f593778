// A player on phones held upright and on their side and on a tablet, each screen loaded afresh:
// the page stays the screen's size and never scrolls, 遊び方 shows whole on it, and once a game
// shows it the narrowest hamster is as wide as a thumb needs, with nothing moving as the game
// runs. Then a whole run by touch on a phone held upright: a normal game cleared, はい, and a hard
// game, turned to today's phones' narrower widths as it runs, with every picture as large as a
// thumb needs; the hard window fills the width, and each result window opens whole on the screen
// at its designed place beside the play window, as far as the screen allows. The page's clock
// is held and moved on by the test. What was measured is printed as a table.
import { runTest } from './run_test.mjs';
import { ENGINE } from './engines.mjs';
import { LEAST_WIDTH } from './webkit.mjs';
import { Failure, Player, middleOf, until } from './player.mjs';
import { picturesShowing, tapEveryTick } from './tapping.mjs';
import { firstPainted, runFor } from './waits.mjs';

const START = Date.UTC(2026, 4, 1, 9, 0, 0);
const TICK_MS = 350;       // the normal level's pop-up tick
const HARD_TICK_MS = 200;  // the hard level's
const GAME_MS = 30000;
const CLEAR_SCORE = 45;    // clears with room: 41 is enough
const EDGE_MARGIN = 8;     // the most a finger's screen keeps from its safe area's edges
const NARROWEST_HAMSTER = 2;  // Image2, 49 wide, by its number in the play window
// The windows' designed places.
const PLACES = {
  'モコポン': { left: 317, top: 140, width: 405, height: 496 },
  'クリアおめでとう': { left: 290, top: 213 },
  'クリアできるかな？': { left: 285, top: 168, width: 489, height: 425 },
  'もっと連打しよう': { left: 291, top: 218 },
  '貴方はすごい': { left: 335, top: 204 },
};

// The screens of the table: a thumb's least hamster box on each phone held upright, the scale
// on a tablet. MiniBrowser's page is never narrower than its toolbar: its phone is that wide.
const UPRIGHT = ENGINE === 'webkit'
  ? [{ name: 'MiniBrowser at its narrowest', width: LEAST_WIDTH, height: 852, ratio: 1 },
     { name: 'MiniBrowser at its narrowest', width: LEAST_WIDTH, height: 852, ratio: 2 }]
  : [{ name: 'a current iPhone', width: 393, height: 852, ratio: 3 },
     { name: 'a large iPhone', width: 430, height: 932, ratio: 3 },
     { name: 'a small iPhone', width: 375, height: 667, ratio: 2, hamster: 42 },
     { name: 'a common Android phone', width: 360, height: 800, ratio: 3, hamster: 40 }];
const SCREENS = [
  ...UPRIGHT.map((screen) => ({ hamster: 44, ...screen, name: `${screen.name} upright` })),
  { name: 'a current iPhone on its side', width: 852, height: 393, ratio: ENGINE === 'webkit' ? 2 : 3,
    side: true },
  { name: 'a tablet', width: 820, height: 1180, ratio: 2, tablet: 1.5 },
];
// The hard game's widths, in turn as it runs, and the least box a thumb gets at each.
const HARD_WIDTHS = ENGINE === 'webkit' ? [[LEAST_WIDTH, 24]] : [[393, 24], [375, 24], [360, 23]];
const [RUN] = SCREENS;

const rectOf = (page, selector) => page.evaluate((selector) => {
  const element = document.querySelector(selector);
  if (!element?.checkVisibility()) return null;
  const { x, y, width, height } = element.getBoundingClientRect();
  return { x, y, width, height };
}, selector);

const percent = (part, whole) => `${Math.round((100 * part) / whole)} %`;

// The page as the screen shows it: its size, whether it scrolls or is zoomed, and whether 遊び方
// shows whole and takes a tap.
async function screenFailures(page, name, width, height) {
  const seen = await page.evaluate(() => {
    const open = document.getElementById('how-to-open').getBoundingClientRect();
    const hit = document.elementFromPoint(open.x + open.width / 2, open.y + open.height / 2);
    const root = document.documentElement;
    return { width: innerWidth, height: innerHeight, zoom: visualViewport.scale,
             scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
             howTo: { left: open.left, top: open.top, right: open.right, bottom: open.bottom },
             howToTaken: hit?.id === 'how-to-open' };
  });
  const failures = [];
  if (seen.width !== width || seen.height !== height || seen.zoom !== 1 ||
      seen.scrollWidth > width || seen.scrollHeight > height) {
    failures.push(`on ${name} (${width}×${height}) the page was ${seen.width}×${seen.height} at ` +
                  `${seen.zoom}× and scrolled to ${seen.scrollWidth}×${seen.scrollHeight}`);
  }
  const { left, top, right, bottom } = seen.howTo;
  if (left < 0 || top < 0 || right > width || bottom > height || !seen.howToTaken) {
    failures.push(`on ${name} 遊び方 was at ${left},${top} to ${right},${bottom}` +
                  `${seen.howToTaken ? '' : ', and a tap on it went elsewhere'}`);
  }
  return failures;
}

// The window opens at its designed place beside the play window, scaled with it, moved only as
// far as keeps it whole on the screen.
async function resultFailures(page, id, text, play, playPlace, name) {
  const frame = await rectOf(page, `#${id}`);
  const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const scale = play.width / playPlace.width;
  const designed = PLACES[text];
  const clamp = (value, most) => Math.min(Math.max(value, 0), most);
  const left = clamp(play.x + (designed.left - playPlace.left) * scale, width - frame.width);
  const top = clamp(play.y + (designed.top - playPlace.top) * scale, height - frame.height);
  if (frame.x < -0.5 || frame.y < -0.5 || frame.x + frame.width > width + 0.5 ||
      frame.y + frame.height > height + 0.5 ||
      Math.abs(frame.x - left) > 1 || Math.abs(frame.y - top) > 1) {
    return [`on ${name} the window saying ${text} opened at ${frame.x.toFixed(1)},` +
            `${frame.y.toFixed(1)}, ${frame.width.toFixed(1)}×${frame.height.toFixed(1)}, not ` +
            `whole at ${left.toFixed(1)},${top.toFixed(1)} beside the play window`];
  }
  return [];
}

// The window whole on the screen, filling its narrow side: all of it less the margin, where its
// sharp scale is not larger.
async function fillFailures(page, id, place, name, width, height, side) {
  const frame = await rectOf(page, `#${id}`);
  if (frame.x < -0.5 || frame.y < -0.5 || frame.x + frame.width > width + 0.5 ||
      frame.y + frame.height > height + 0.5) {
    return [`on ${name} the window was cut off at ${frame.x.toFixed(1)},${frame.y.toFixed(1)}, ` +
            `${frame.width.toFixed(1)}×${frame.height.toFixed(1)}`];
  }
  const finger = await page.evaluate(() => matchMedia('(pointer: coarse)').matches);
  const margin = finger ? EDGE_MARGIN : 0;
  const [used, narrow] = side ? [frame.height, height] : [frame.width, width];
  const scale = frame.width / place.width;
  if (used < narrow - 2 * margin - 1 && scale < 1) {
    return [`on ${name} the window was ${frame.width.toFixed(1)}×${frame.height.toFixed(1)}: ` +
            `it did not fill the screen's narrow side, ${narrow}, less ${margin}`];
  }
  return [];
}

runTest('web_phone', async (player, page, site, browser) => {
  const failures = [];
  const table = [];

  // The table's screens, each with a game started and run until the narrowest hamster shows.
  const pages = new Map();
  try {
    for (const { name, width, height, ratio, hamster, side, tablet } of SCREENS) {
      if (!pages.has(ratio)) {
        pages.set(ratio, await browser.open({ width, height, scale: ratio, touch: true }));
      }
      const other = pages.get(ratio);
      await other.resize(width, height);
      await other.goto(site.address);
      const thumb = new Player(other);
      const play = await thumb.awaitWindow('目指せ40点!!', 5000, `opening the page on ${name}`);
      await firstPainted(other);
      failures.push(...await screenFailures(other, name, width, height));
      failures.push(...await fillFailures(other, play, PLACES['モコポン'], name, width, height,
                                          side));
      const before = await rectOf(other, `#${play}`);
      await other.tap(...middleOf(await thumb.button(play, 'スタート')));
      let box = null;
      for (let ticks = 0; !box && ticks < 40; ++ticks) {
        await runFor(other, TICK_MS);
        box = await rectOf(other, `#${play} [data-control="${NARROWEST_HAMSTER}"]`);
      }
      const during = await rectOf(other, `#${play}`);
      if (JSON.stringify(during) !== JSON.stringify(before)) {
        failures.push(`on ${name} the play window moved as the game ran, from ` +
                      `${JSON.stringify(before)} to ${JSON.stringify(during)}`);
      }
      const scale = during.width / PLACES['モコポン'].width;
      // Exact pixels where each picture pixel gets a whole number of device pixels; smoothed,
      // so that no outline frays into pixels of two widths, where it does not.
      const devicePixels = Math.round(scale * ratio * 1000) / 1000;
      const drawn = await other.evaluate((id) => getComputedStyle(
        document.querySelector(`#${id} .picture img`)).imageRendering, play);
      if ((drawn === 'pixelated') !== Number.isInteger(devicePixels)) {
        failures.push(`on ${name} the pictures were drawn ${drawn} with ${devicePixels} device ` +
                      `pixels to a picture pixel`);
      }
      if (!box) {
        failures.push(`on ${name} the narrowest hamster never showed in 40 ticks`);
      } else if (hamster && box.width < hamster) {
        failures.push(`on ${name} the narrowest hamster was ${box.width.toFixed(1)} wide, not ` +
                      `the ${hamster} a thumb needs`);
      }
      if (tablet && scale < tablet) {
        failures.push(`on ${name} the windows were scaled ${scale.toFixed(3)}, not ${tablet}`);
      }
      // Dragged past the screen's right edge, the play window is cut off there: the page does
      // not grow to take it in.
      const title = await rectOf(other, `#${play} .title`);
      await other.mouseMove(title.x + 10, title.y + title.height / 2);
      await other.mouseDown();
      await other.mouseMove(width - 1, title.y + title.height / 2, 4);
      await other.mouseUp();
      // A driver's pointer moves on from where it was: on a narrower screen, next, that is
      // off the page.
      await other.mouseMove(0, 0);
      const dragged = await screenFailures(other, name, width, height);
      failures.push(...dragged.map((failure) => `with the play window dragged right, ${failure}`));
      table.push(`| ${width} × ${height} @${ratio}, ${name} | ${scale.toFixed(3)} | ` +
                 `${percent(during.width, width)} of the width, ` +
                 `${percent(during.height, height)} of the height | ` +
                 `${box ? box.width.toFixed(1) : '—'} | ` +
                 `${drawn === 'pixelated' ? 'exact' : 'smoothed'} |`);
    }
  } finally {
    for (const other of pages.values()) await other.close();
  }

  // A whole run by touch on the first phone.
  await page.resize(RUN.width, RUN.height);
  await page.goto(site.address);
  const play = await player.awaitWindow('目指せ40点!!', 5000, `opening the page on ${RUN.name}`);
  await firstPainted(page);
  const playFrame = await rectOf(page, `#${play}`);
  await page.tap(...middleOf(await player.button(play, 'スタート')));
  const score = async () => Number(await player.boxBeside(play, '得点'));
  const spent = await tapEveryTick(page, play, {
    tick: TICK_MS, ms: GAME_MS - 1000, done: async () => (await score()) >= CLEAR_SCORE });
  await runFor(page, GAME_MS + 1000 - spent);
  if ((await score()) < CLEAR_SCORE) {
    throw new Failure(`tapping every hamster that showed on ${RUN.name}, the score box showed ` +
                      `only ${await score()}`);
  }
  const clear = await player.awaitWindow('クリアおめでとう', 3000, 'time-up');
  failures.push(...await resultFailures(page, clear, 'クリアおめでとう', playFrame,
                                        PLACES['モコポン'], RUN.name));
  await page.tap(...middleOf(await player.button(clear, 'はい')));
  const hard = await player.awaitWindow('クリアできるかな？', 3000, 'tapping はい');
  await player.awaitGone('目指せ40点!!', 3000, 'tapping はい');
  failures.push(...await fillFailures(page, hard, PLACES['クリアできるかな？'], RUN.name,
                                      RUN.width, RUN.height, false));

  // The hard game, a part of it at each width: every picture's least box, and which showed.
  await page.tap(...middleOf(await player.button(hard, 'スタート')));
  const part = Math.ceil(GAME_MS / HARD_WIDTHS.length / HARD_TICK_MS) * HARD_TICK_MS;
  let hardSpent = 0;
  for (const [width, least] of HARD_WIDTHS) {
    await page.resize(width, RUN.height);
    const shown = new Map();  // picture number -> its least side
    hardSpent += await tapEveryTick(page, hard, {
      tick: HARD_TICK_MS, ms: Math.min(part, GAME_MS - hardSpent),
      spared: (picture) => picture.subject.includes('サンタ帽'),
      seen: ({ control, width: w, height: h }) =>
        shown.set(control, Math.min(shown.get(control) ?? Infinity, w, h)) });
    const smallest = Math.min(...shown.values());
    const frame = await rectOf(page, `#${hard}`);
    const pictures = await page.evaluate((id) =>
      document.querySelectorAll(`#${id} .picture`).length, hard);
    if (shown.size < pictures) {
      failures.push(`in the hard game ${width} wide only ${shown.size} of its ${pictures} ` +
                    `pictures showed`);
    }
    if (smallest < least) {
      failures.push(`in the hard game ${width} wide a picture's box was ${smallest.toFixed(1)} ` +
                    `across, not the ${least} a thumb needs`);
    }
    table.push(`| ${width} × ${RUN.height} @${RUN.ratio}, the hard level | ` +
               `${(frame.width / PLACES['クリアできるかな？'].width).toFixed(3)} | ` +
               `${percent(frame.width, width)} of the width | smallest box ` +
               `${smallest.toFixed(1)} | |`);
  }
  await runFor(page, GAME_MS + 1000 - hardSpent);
  const ended = await until(page, () =>
    ['もっと連打しよう', '貴方はすごい'].find((text) => [...document.querySelectorAll(
      '.window:not([hidden])')].some((w) => w.textContent.includes(text))), undefined, 3000);
  if (!ended) throw new Failure(`the hard game ended on ${await player.describe()}`);
  const result = await player.awaitWindow(ended, 1000, 'the hard game');
  failures.push(...await resultFailures(page, result, ended, await rectOf(page, `#${hard}`),
                                        PLACES['クリアできるかな？'],
                                        `${HARD_WIDTHS.at(-1)[0]} wide`));

  console.log(`| screen (CSS px @ pixel ratio) | scale | play window uses | narrowest ` +
              `hamster box | pictures |\n|---|---|---|---|---|\n${table.join('\n')}`);
  if (failures.length) throw new Failure(failures.join('\n'));
}, { clock: START, touch: true, width: RUN.width, height: RUN.height, scale: RUN.ratio });
