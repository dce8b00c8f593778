// A player's thumb on a game whose clock the test holds (before_page.mjs): the pictures showing in
// a window, as the page lays them out, tapped a tick at a time.
import { runFor } from './waits.mjs';

// Each picture showing in the window: its number in the window, what it shows and its box.
export function picturesShowing(page, window) {
  return page.evaluate((id) => [...document.querySelectorAll(`#${id} .picture:not([hidden])`)]
    .map((box) => {
      const { x, y, width, height } = box.getBoundingClientRect();
      return { control: Number(box.dataset.control), subject: box.querySelector('img').alt,
               x, y, width, height };
    }), window);
}

// Game time goes on a tick at a time until `done` says so (or `ms` have gone), every picture
// that shows tapped in its middle but those `spared`, and each seen handed to `seen`.
export async function tapEveryTick(page, window, { tick, ms, done = async () => false,
                                                   spared = () => false, seen = () => {} }) {
  let spent = 0;
  for (; spent < ms && !(await done()); spent += tick) {
    for (const picture of await picturesShowing(page, window)) {
      seen(picture);
      if (!spared(picture)) {
        await page.tap(picture.x + picture.width / 2, picture.y + picture.height / 2);
      }
    }
    await runFor(page, tick);
  }
  return spent;
}
