// The page's held clock (before_page.mjs), moved on by the test, and what the page does once
// first painted, where that waits on a timer.
import { Failure, until } from './player.mjs';

// Game time goes on by `ms`: every timer due runs, in order.
export function runFor(page, ms) {
  return page.evaluate((ms) => window.testClock.runFor(ms), ms);
}

// Once the first window is painted the loading line goes. Where the browser cannot say when an
// element is painted, the page waits a frame and a timer: that timer, on the held clock, is run.
export async function firstPainted(page) {
  const done = await until(page, () => {
    window.testClock?.runFor(0);
    return document.getElementById('status').hidden;
  }, undefined, 5000);
  if (!done) throw new Failure('5 s after the first window showed, the loading line stayed');
}
