// What a test runs in the page before the page's own scripts, on every engine alike: each
// function here is sent as its source, with its argument, by the test's server
// (site_server.mjs), and must stand alone.
import { callOf } from './engines.mjs';

// Keeps the page's script errors where the test reads them, whichever engine it drives.
export function recordErrors() {
  window.pageErrors = [];
  addEventListener('error', (event) => window.pageErrors.push(event.message));
  addEventListener('unhandledrejection', (event) =>
    window.pageErrors.push(String(event.reason?.message ?? event.reason)));
}

// Counts the timers and animation frames the page has scheduled and not yet run or cancelled,
// so that a test can tell an idle page from a polling one.
export function countScheduled() {
  const pending = { timers: new Set(), frames: new Set() };
  const { setTimeout, clearTimeout, setInterval, requestAnimationFrame } = window;
  window.setTimeout = (callback, delay, ...rest) => {
    const id = setTimeout((...args) => {
      pending.timers.delete(id);
      callback(...args);
    }, delay, ...rest);
    pending.timers.add(id);
    return id;
  };
  window.clearTimeout = (id) => {
    pending.timers.delete(id);
    clearTimeout(id);
  };
  window.setInterval = (callback, delay, ...rest) => {
    const id = setInterval(callback, delay, ...rest);
    pending.timers.add(id);  // never done until cleared
    return id;
  };
  window.requestAnimationFrame = (callback) => {
    const id = requestAnimationFrame((time) => {
      pending.frames.delete(id);
      callback(time);
    });
    pending.frames.add(id);
    return id;
  };
  window.scheduledByPage = () => ({ timers: pending.timers.size, frames: pending.frames.size });
}

// Keeps each value a text box is given and each time an element is shown or hidden, with the
// page's time then, for the test to read however late it asks: a state that lasts a moment, a
// second of the time box or a hamster up, is in the record once it has been on the page.
//   testChanges: [{ element, value, at } or { element, hidden, at }], in the order they came
//   testChangeCame(match): the first change `match` takes, once there is one
export function recordChanges() {
  const changes = [];
  const waiting = new Set();
  const note = (change) => {
    change.at = performance.now();
    changes.push(change);
    waiting.forEach((wait) => wait(change));
  };
  const noted = (prototype, property) => {
    const own = Object.getOwnPropertyDescriptor(prototype, property);
    Object.defineProperty(prototype, property, {
      ...own,
      set(to) {
        own.set.call(this, to);
        note({ element: this, [property]: own.get.call(this) });
      },
    });
  };
  noted(HTMLInputElement.prototype, 'value');
  noted(HTMLElement.prototype, 'hidden');
  window.testChanges = changes;
  window.testChangeCame = (match) => new Promise((came) => {
    const found = changes.find(match);
    if (found) {
      came(found);
      return;
    }
    const wait = (change) => {
      if (!match(change)) return;
      waiting.delete(wait);
      came(change);
    };
    waiting.add(wait);
  });
}

// The page's clock, held at `start` (milliseconds since 1970) and moved on only by the test:
// the time of day, the page's own time, and its timers. The game seeds its draws from the time
// of day, so the same steps bring up the same pictures, and a 30-second game takes no 30
// seconds. Animation frames keep the real clock: they draw, they do not count time.
//   testClock.runFor(ms): every timer due within `ms` runs, in order; the clock ends `ms` later.
//   testClock.runNext(): the earliest timer runs (the first set among those due together), the
//     clock moved to its due time; false when none is set. A soak goes from wake-up to wake-up.
//   testClock.now(): the page's time.
export function holdClock(start) {
  const RealDate = Date;
  const sinceLoad = performance.now();
  let now = start;
  let nextId = 1;
  const timers = new Map();  // id -> { at, every, callback, args }, in the order they were set
  const schedule = (callback, delay, args, repeat) => {
    const wait = Math.max(0, Number(delay) || 0);
    const id = nextId++;
    timers.set(id, { at: now + wait, every: repeat ? Math.max(1, wait) : 0, callback, args });
    return id;
  };
  const real = { setTimeout, setInterval, clearTimeout, clearInterval };
  window.setTimeout = (callback, delay, ...args) => schedule(callback, delay, args, false);
  window.setInterval = (callback, delay, ...args) => schedule(callback, delay, args, true);
  window.clearTimeout = window.clearInterval = (id) => timers.delete(id);

  class HeldDate extends RealDate {
    constructor(...args) {
      if (args.length) super(...args);
      else super(now);
    }
    static now() { return now; }
  }
  window.Date = HeldDate;
  performance.now = () => sinceLoad + (now - start);

  // Runs the earliest timer due by `until`, if any.
  const runEarliest = (until) => {
    let due = null;
    for (const [id, timer] of timers) {
      if (timer.at <= until && (!due || timer.at < due[1].at)) due = [id, timer];
    }
    if (!due) return false;
    const [id, timer] = due;
    now = Math.max(now, timer.at);
    if (timer.every) timer.at += timer.every;
    else timers.delete(id);
    timer.callback(...timer.args);
    return true;
  };

  window.testClock = {
    // Awaits what a test runs in the page on the real timers, such as a checker that yields
    // to the page between its steps.
    async whileReal(run) {
      const held = { setTimeout, setInterval, clearTimeout, clearInterval };
      Object.assign(window, real);
      try {
        return await run();
      } finally {
        Object.assign(window, held);
      }
    },
    runFor(ms) {
      const until = now + ms;
      while (runEarliest(until));
      now = until;
    },
    runNext: () => runEarliest(Infinity),
    now: () => performance.now(),
  };
}

// The source the server puts before the page's scripts: each [function, argument] called.
export const scriptOf = (calls) => calls.map(([fn, arg]) => `${callOf(fn, arg)};`).join('\n');
