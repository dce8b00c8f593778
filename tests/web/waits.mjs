// Waits on what a player watches for, a box's text, rather than on the clock.
import { Failure, sleep } from './player.mjs';

const POLL_MS = 10;

// Waits until the box beside the label shows the text.
export async function awaitBoxText(player, window, label, text, timeoutMs, after) {
  const start = Date.now();
  let shown = await player.boxBeside(window, label);
  while (shown !== text) {
    if (Date.now() - start > timeoutMs) {
      throw new Failure(`after ${after}, the box beside ${label} showed "${shown}" for ` +
                        `${timeoutMs / 1000} s, never "${text}"`);
    }
    await sleep(POLL_MS);
    shown = await player.boxBeside(window, label);
  }
}

// Waits until the box beside the label shows something else than `from`, and answers it.
export async function nextBoxText(player, window, label, from, timeoutMs, after) {
  const start = Date.now();
  let shown = await player.boxBeside(window, label);
  while (shown === from) {
    if (Date.now() - start > timeoutMs) {
      throw new Failure(`after ${after}, the box beside ${label} stayed at "${from}" for ` +
                        `${timeoutMs / 1000} s`);
    }
    await sleep(POLL_MS);
    shown = await player.boxBeside(window, label);
  }
  return shown;
}
