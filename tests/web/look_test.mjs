// Every window of the page as a player meets it, held against the design: each window idle as
// it shows, the play windows during a game with pictures up, each result window, and the error
// box; the pictures again at 150 % and 200 %. The page's clock is held at a fixed time and moved
// on by the test: the game seeds its draws from the time of day, so every run shows the same
// pictures, and no step waits on the real clock. Each engine (engines.mjs) is held to the same
// design with the same tolerances, and to reference pictures of its own.
//
// usage: node look_test.mjs SITE DESIGN-JSON ASSETS REFERENCES OUTPUT
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { ENGINE, launchEngine } from './engines.mjs';
import { holdClock, recordErrors, scriptOf } from './before_page.mjs';
import { Player } from './player.mjs';
import { serveSite } from './site_server.mjs';
import { firstPainted, runFor } from './waits.mjs';
import { LookChecker, loadDesign, shownPicturesIn } from './look.mjs';
import { References } from './references.mjs';
import { checkScaledPictures } from './scaled_pictures.mjs';

const [site, designFile, assets, referenceFolder, output] = process.argv.slice(2);
if (!output) {
  console.error(`usage: node ${process.argv[1]} SITE DESIGN-JSON ASSETS REFERENCES OUTPUT`);
  process.exit(2);
}

const START = Date.UTC(2026, 0, 1, 10, 0, 0);
const TICK_MS = 350;        // the normal level's pop-up tick: pictures change no faster
const GAME_MS = 30000;
const PENALTIES = new Set(['Image13', 'Image14']);  // the frogs in Santa hats cost points
const MARKUP = '<b>1</b>';
const CLEAR_SCORE = 45;     // clears with room: 41 is enough

// WebKitGTK scales only by whole numbers (webkit.mjs): there the pictures are checked at 200 %
// alone.
const SCALES = ENGINE === 'webkit' ? [2] : [1.5, 2];

const design = loadDesign(designFile);
const server = await serveSite(site, { before: scriptOf([[holdClock, START + 1000],
                                                         [recordErrors]]) });
const browser = await launchEngine();
const failures = [];
const pageErrors = [];
const references = new References(referenceFolder, output, design.tolerances);

// One page for each scale, loaded afresh for each road through the windows.
const pages = new Map();
async function openPage(scale = 1) {
  if (!pages.has(scale)) pages.set(scale, await browser.open({ width: 1024, height: 720, scale }));
  const page = pages.get(scale);
  await page.goto(server.url);
  await new Player(page).awaitWindow(design.windows[0].caption, 5000, 'opening the page');
  await firstPainted(page);
  await page.evaluate(() => document.fonts.ready.then(() => true));
  return page;
}

async function donePage(page) {
  pageErrors.push(...await page.evaluate(() => window.pageErrors));
}

const windowNumber = (form) => design.windows.findIndex((w) => w.form === form);
const frameId = (form) => `window-${windowNumber(form)}`;
const isShown = (page, form) => page.evaluate((id) =>
  document.getElementById(id)?.checkVisibility() ?? false, frameId(form));

// Every picture of the window showing now, loaded, by its design name and page middle.
async function shownPictures(page, form) {
  const names = design.windows[windowNumber(form)].controls.map((c) => c.name);
  const shown = await page.evaluate(shownPicturesIn, windowNumber(form));
  return shown.map((p) => ({ ...p, name: names[p.order] }));
}

// Game time goes on until the window shows, a tick at a time while clicking the pictures that
// score, if asked to, until the score clears with room; a second at a time after that: what the
// game shows comes from the time each timer was due, however far the clock is moved at once.
async function playUntil(page, form, { clicking }) {
  for (let spent = 0; spent < GAME_MS + 5000;) {
    if (await isShown(page, form)) return;
    const scoring = clicking &&
      Number(await new Player(page).boxBeside(frameId(clicking), '得点')) < CLEAR_SCORE;
    if (scoring) {
      for (const picture of await shownPictures(page, clicking)) {
        if (!PENALTIES.has(picture.name)) await page.click(picture.x, picture.y);
      }
    }
    const step = scoring ? TICK_MS : 1000;
    await runFor(page, step);
    spent += step;
  }
  throw new Error(`${form} never showed`);
}

async function press(page, form, caption) {
  await new Player(page).press(frameId(form), caption);
}

// Game time until pictures are up and drawn.
async function picturesUp(page, form) {
  for (let spent = 0; spent < 5000; spent += TICK_MS) {
    await runFor(page, TICK_MS);
    if ((await shownPictures(page, form)).length >= 2) return;
  }
  throw new Error(`no pictures showed on ${form} during a game`);
}

async function look(page, form, state, options = {}) {
  const checker = new LookChecker(page, design, { assets, output });
  if (options.focus) await checker.checkFocusOnShow(form, state);
  await references.match(page, `#${frameId(form)}`, `${form}-${state}`);
  await checker.checkWindow(form, state, options);
  if (options.focus) await checker.checkTabOrder(form, state);
  failures.push(...checker.failures);
}

// Focus is checked first, as the window shows; Tab last, as it selects a box's text.
async function wholeRoad() {
  const page = await openPage();
  await look(page, 'Form1', 'idle', { focus: true, initialTexts: true });
  await press(page, 'Form1', 'スタート');
  await picturesUp(page, 'Form1');
  await look(page, 'Form1', 'playing', { picturesUp: true });
  await playUntil(page, 'Form2', { clicking: null });
  await look(page, 'Form2', 'result', { focus: true });
  await press(page, 'Form2', 'リトライ');
  await press(page, 'Form1', 'スタート');
  await playUntil(page, 'Form3', { clicking: 'Form1' });
  await look(page, 'Form3', 'result', { focus: true });
  await press(page, 'Form3', 'はい');
  await look(page, 'Form4', 'idle', { focus: true });
  await press(page, 'Form4', 'スタート');
  await picturesUp(page, 'Form4');
  await look(page, 'Form4', 'playing', { picturesUp: true });
  await playUntil(page, 'Form5', { clicking: null });
  await look(page, 'Form5', 'result', { focus: true });
  await press(page, 'Form5', 'リトライ');
  await press(page, 'Form4', 'スタート');
  await playUntil(page, 'Form6', { clicking: 'Form4' });
  await look(page, 'Form6', 'result', { focus: true });
  await donePage(page);
}

// Markup typed over the time box during a game: the next tick opens the error box.
async function errorBox() {
  const page = await openPage();
  await press(page, 'Form1', 'スタート');
  await runFor(page, 1000);
  // The time box, found where it is designed to be.
  const client = await page.evaluate((id) => {
    const { x, y } = document.querySelector(`#${id} .client`).getBoundingClientRect();
    return { x, y };
  }, frameId('Form1'));
  const timeBox = design.windows[windowNumber('Form1')].controls.find((c) => c.name === 'Edit2');
  await page.click(client.x + timeBox.left + timeBox.width / 2,
                   client.y + timeBox.top + timeBox.height / 2);
  await page.press('Control+A');
  await page.insertText(MARKUP);
  await runFor(page, 1000);
  const boxes = await page.evaluate(() => document.querySelectorAll('.errorbox').length);
  const differences = [];
  if (boxes !== 1) {
    differences.push(`a second of game time after typing ${MARKUP} over the time box, ` +
                     `${boxes} error boxes showed, not one`);
  } else {
    differences.push(...await describeErrorBox(page));
    await references.match(page, '.errorbox', 'Form1-error-box');
  }
  if (differences.length) {
    const shot = path.join(output, 'Form1-error-box.png');
    mkdirSync(output, { recursive: true });
    writeFileSync(shot, PNG.sync.write(await page.screenshot()));
    differences.push(`(what the page showed: ${shot})`);
  }
  failures.push(...differences.map((d) => `the error box: ${d}`));
  await donePage(page);
}

async function describeErrorBox(page) {
  const wanted = design.errorBox;
  const message = wanted.messageFormat.replace('%s', MARKUP);
  const differences = [];
  const shown = await page.evaluate(() => {
    const box = document.querySelector('.errorbox');
    const icon = box.querySelectorAll('.icon');
    const rect = icon.length === 1 && icon[0].getBoundingClientRect();
    return {
      caption: box.querySelector('.caption .title').textContent,
      said: box.querySelector('.message').textContent,
      buttons: [...box.querySelectorAll('button')].map((b) => b.textContent),
      focused: document.activeElement?.textContent,
      icon: rect && { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
    };
  });
  if (shown.caption !== wanted.caption) {
    differences.push(`its caption read "${shown.caption}", designed "${wanted.caption}"`);
  }
  if (shown.said !== message) differences.push(`it said "${shown.said}", designed "${message}"`);
  if (shown.buttons.join() !== wanted.button) {
    differences.push(`its buttons read ${shown.buttons.join(', ') || 'nothing'}, designed one ` +
                     `"${wanted.button}"`);
  }
  if (shown.focused !== wanted.button) {
    differences.push(`the focus was on "${shown.focused}", not on ${wanted.button}`);
  }
  // The error icon: a red disc with a white cross.
  if (!shown.icon) {
    differences.push('it showed no icon');
  } else {
    const png = await page.screenshot({ clip: shown.icon });
    let red = 0, white = 0;
    for (let i = 0; i < png.data.length; i += 4) {
      const [r, g, b] = png.data.subarray(i, i + 3);
      if (r > 150 && g < 60 && b < 60) ++red;
      if (r > 230 && g > 230 && b > 230) ++white;
    }
    const pixels = png.width * png.height;
    if (red < pixels * 0.3 || white < pixels * 0.05) {
      differences.push(`its icon was not the error icon, a red disc with a white cross ` +
                       `(${Math.round(100 * red / pixels)} % red, ` +
                       `${Math.round(100 * white / pixels)} % white)`);
    }
  }
  return differences;
}

async function scaled(scale) {
  const page = await openPage(scale);
  await press(page, 'Form1', 'スタート');
  await picturesUp(page, 'Form1');
  const checker = new LookChecker(page, design, { assets, output });
  failures.push(...await checkScaledPictures(checker, 'Form1', scale));
  await donePage(page);
}

try {
  await wholeRoad();
  await errorBox();
  for (const scale of SCALES) await scaled(scale);
  if (pageErrors.length) failures.push(`the page's script failed: ${pageErrors.join('; ')}`);
  failures.push(...references.failures);
} finally {
  await browser.close();
  await server.close();
}
if (references.writeTo) console.log(`reference pictures written to ${references.writeTo}`);
if (failures.length) {
  console.error(`web_look (${browser.name}): the page differed from the design:\n` +
                failures.join('\n'));
  process.exit(1);
}
console.log(`web_look (${browser.name}): passed`);
