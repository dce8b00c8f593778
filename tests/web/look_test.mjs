// Every window of the page as a player meets it, held against the design: each window idle as
// it shows, the play windows during a game with pictures up, each result window, and the error
// box; the pictures again at 150 % and 200 %. The page's clock is Playwright's, started at a
// fixed time and moved on by the test: the game seeds its draws from the time of day, so every
// run shows the same pictures, and no step waits on the real clock.
//
// usage: node look_test.mjs SITE DESIGN-JSON ASSETS REFERENCES OUTPUT
import path from 'node:path';
import { PNG } from 'pngjs';
import { launchChromium } from './chromium.mjs';
import { serveSite } from './site_server.mjs';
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

const design = loadDesign(designFile);
const server = await serveSite(site);
const browser = await launchChromium();
const failures = [];
const pageErrors = [];
const references = new References(referenceFolder, output);

async function openPage(contextOptions = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 },
                                             ...contextOptions });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.clock.install({ time: START });
  await page.clock.pauseAt(START + 1000);
  await page.goto(server.url);
  await page.locator('#window-0:not([hidden])').waitFor();
  await page.evaluate(() => document.fonts.ready);
  return page;
}

const windowNumber = (form) => design.windows.findIndex((w) => w.form === form);
const frame = (page, form) => page.locator(`#window-${windowNumber(form)}`);

// Every picture of the window showing now, loaded, by its design name and page middle.
async function shownPictures(page, form) {
  const names = design.windows[windowNumber(form)].controls.map((c) => c.name);
  const shown = await page.evaluate(shownPicturesIn, windowNumber(form));
  return shown.map((p) => ({ ...p, name: names[p.order] }));
}

// Game time goes on a tick at a time until the window shows, clicking the pictures that
// score if asked to.
async function playUntil(page, form, { clicking }) {
  for (let spent = 0; spent < GAME_MS + 5000; spent += TICK_MS) {
    if (await frame(page, form).isVisible()) return;
    if (clicking) {
      for (const picture of await shownPictures(page, clicking)) {
        if (!PENALTIES.has(picture.name)) await page.mouse.click(picture.x, picture.y);
      }
    }
    await page.clock.runFor(TICK_MS);
  }
  throw new Error(`${form} never showed`);
}

async function press(page, form, caption) {
  await frame(page, form).getByRole('button', { name: caption, exact: true }).click();
}

// Game time until pictures are up and drawn.
async function picturesUp(page, form) {
  for (let spent = 0; spent < 5000; spent += TICK_MS) {
    await page.clock.runFor(TICK_MS);
    if ((await shownPictures(page, form)).length >= 2) return;
  }
  throw new Error(`no pictures showed on ${form} during a game`);
}

async function look(page, form, state, options = {}) {
  const checker = new LookChecker(page, design, { assets, output });
  if (options.focus) await checker.checkFocusOnShow(form, state);
  await references.match(frame(page, form), `${form}-${state}`);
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
  await page.context().close();
}

// Markup typed over the time box during a game: the next tick opens the error box.
async function errorBox() {
  const page = await openPage();
  await press(page, 'Form1', 'スタート');
  await page.clock.runFor(1000);
  // The time box, found where it is designed to be.
  const client = await frame(page, 'Form1').locator('.client').boundingBox();
  const timeBox = design.windows[windowNumber('Form1')].controls.find((c) => c.name === 'Edit2');
  await page.mouse.click(client.x + timeBox.left + timeBox.width / 2,
                         client.y + timeBox.top + timeBox.height / 2);
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText(MARKUP);
  await page.clock.runFor(1000);
  const box = page.locator('.errorbox');
  const differences = [];
  if ((await box.count()) !== 1) {
    differences.push(`a second of game time after typing ${MARKUP} over the time box, ` +
                     `${await box.count()} error boxes showed, not one`);
  } else {
    differences.push(...await describeErrorBox(page, box));
    await references.match(box, 'Form1-error-box');
  }
  if (differences.length) {
    const shot = path.join(output, 'Form1-error-box.png');
    await page.screenshot({ path: shot });
    differences.push(`(what the page showed: ${shot})`);
  }
  failures.push(...differences.map((d) => `the error box: ${d}`));
  await page.context().close();
}

async function describeErrorBox(page, box) {
  const wanted = design.errorBox;
  const message = wanted.messageFormat.replace('%s', MARKUP);
  const differences = [];
  const caption = await box.locator('.caption').innerText();
  if (caption !== wanted.caption) {
    differences.push(`its caption read "${caption}", designed "${wanted.caption}"`);
  }
  const said = await box.locator('.message').innerText();
  if (said !== message) differences.push(`it said "${said}", designed "${message}"`);
  const buttons = await box.getByRole('button').allInnerTexts();
  if (buttons.join() !== wanted.button) {
    differences.push(`its buttons read ${buttons.join(', ') || 'nothing'}, designed one ` +
                     `"${wanted.button}"`);
  }
  const focused = await page.evaluate(() => document.activeElement?.textContent);
  if (focused !== wanted.button) {
    differences.push(`the focus was on "${focused}", not on ${wanted.button}`);
  }
  // The error icon: a red disc with a white cross.
  const icon = box.locator('.icon');
  if ((await icon.count()) !== 1) {
    differences.push('it showed no icon');
  } else {
    const png = PNG.sync.read(await icon.screenshot({ scale: 'css' }));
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

async function scaled(deviceScaleFactor) {
  const page = await openPage({ deviceScaleFactor });
  await press(page, 'Form1', 'スタート');
  await picturesUp(page, 'Form1');
  const checker = new LookChecker(page, design, { assets, output });
  failures.push(...await checkScaledPictures(checker, 'Form1', deviceScaleFactor));
  await page.context().close();
}

try {
  await wholeRoad();
  await errorBox();
  await scaled(1.5);
  await scaled(2);
  if (pageErrors.length) failures.push(`the page's script failed: ${pageErrors.join('; ')}`);
  failures.push(...references.failures);
} finally {
  await browser.close();
  await server.close();
}
if (references.writeTo) console.log(`reference pictures written to ${references.writeTo}`);
if (failures.length) {
  console.error(`web_look: the page differed from the design:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web_look: passed');
