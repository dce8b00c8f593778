// The pictures of the page in docs/web/: the play window mid-game on a desktop browser; on a
// phone-sized screen started again from what the browser kept, with the network off, as the
// game kept on a phone's home screen starts; and the message a visitor sees from file://.
//   node tests/web/screenshots.mjs SITE-FOLDER OUTPUT-FOLDER
import path from 'node:path';
import { launchChromium, pageOf } from './chromium.mjs';
import { serveSite } from './site_server.mjs';
import { Player, middleOf, sleep } from './player.mjs';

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
} finally {
  await browser.close();
  await site.close();
}
