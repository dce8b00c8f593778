// The pictures of the page in docs/web/: the play window mid-game on a desktop browser; on a
// phone-sized screen started again from what the browser kept, with the network off, as the
// game kept on a phone's home screen starts; and the message a visitor sees from file://. Then,
// tapped as a thumb plays, on a clock held and moved on: each level mid-game on a phone held
// upright, the normal level on a phone on its side and on a tablet.
//   node tests/web/screenshots.mjs SITE-FOLDER OUTPUT-FOLDER
import path from 'node:path';
import { launchChromium, pageOf } from './chromium.mjs';
import { holdClock, scriptOf } from './before_page.mjs';
import { serveSite } from './site_server.mjs';
import { Player, middleOf, sleep } from './player.mjs';
import { picturesShowing, tapEveryTick } from './tapping.mjs';
import { firstPainted, runFor } from './waits.mjs';

const [folder, output] = process.argv.slice(2);
const site = await serveSite(folder);
const browser = await launchChromium();
const shots = [
  { file: 'page.png', options: { viewport: { width: 1024, height: 680 } } },
  { file: 'phone.png', offline: true,
    options: { viewport: { width: 390, height: 760 }, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true } },
];
try {
  for (const { file, options, offline } of shots) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    await page.goto(site.url);
    const player = new Player(pageOf(page));
    await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
    if (offline) {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await context.setOffline(true);
      await page.goto(site.url);
    }
    const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
    await player.press(play, 'スタート');
    // A few points scored, then a moment with hamsters showing.
    while (Number(await player.boxBeside(play, '得点')) < 3) {
      for (const picture of await player.pictures(play)) await player.click(...middleOf(picture));
      await sleep(100);
    }
    while ((await player.pictures(play)).length < 2) await sleep(50);
    await page.mouse.move(0, 0);
    await page.screenshot({ path: path.join(output, file) });
    await context.close();
  }
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await context.newPage();
  await page.goto(`file://${path.resolve(folder, 'index.html')}`);
  await page.locator('#problem').waitFor();
  await page.screenshot({ path: path.join(output, 'file.png') });
  await context.close();
  await thumbShots();
} finally {
  await browser.close();
  await site.close();
}

async function thumbShots() {
  const held = await serveSite(folder, { before: scriptOf([[holdClock, Date.UTC(2026, 4, 1, 9)]]) });
  const phone = (width, height, deviceScaleFactor) =>
    ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
  const playing = [
    { file: 'phone-normal.png', options: phone(393, 852, 3) },
    { file: 'phone-hard.png', options: phone(393, 852, 3), hard: true },
    { file: 'phone-side.png', options: phone(852, 393, 3) },
    { file: 'tablet.png', options: phone(820, 1180, 2) },
  ];
  try {
    for (const { file, options, hard } of playing) {
      const context = await browser.newContext(options);
      const page = pageOf(await context.newPage());
      await page.goto(held.url);
      const player = new Player(page);
      let play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
      await firstPainted(page);
      const start = async (window) => {
        await page.tap(...middleOf(await player.button(window, 'スタート')));
      };
      if (hard) {
        await start(play);
        const spent = await tapEveryTick(page, play, { tick: 350, ms: 29000, done: async () =>
          Number(await player.boxBeside(play, '得点')) >= 45 });
        await runFor(page, 31000 - spent);
        const clear = await player.awaitWindow('クリアおめでとう', 3000, 'time-up');
        await page.tap(...middleOf(await player.button(clear, 'はい')));
        play = await player.awaitWindow('クリアできるかな？', 3000, 'tapping はい');
      }
      // Some points scored, then a moment with pictures showing.
      await start(play);
      const tick = hard ? 200 : 350;
      await tapEveryTick(page, play, { tick, ms: 20000, done: async () =>
        Number(await player.boxBeside(play, '得点')) >= 5 });
      while ((await picturesShowing(page, play)).length < 3) await runFor(page, tick);
      await page.page.screenshot({ path: path.join(output, file) });
      await context.close();
    }
  } finally {
    await held.close();
  }
}
