// Runs in the page before its own scripts: the page's clock and timers in the test's hands. The
// program reads the time through performance.now() and wakes through setTimeout; here the time
// stands still until the test runs the next timer due, and then jumps to that timer's due time,
// so that a 30-second game takes as long as its wake-ups take to run.
export function drivenClock() {
  let now = performance.now();
  let nextId = 1;
  const due = new Map();  // id -> { at, callback, args }
  performance.now = () => now;
  window.setTimeout = (callback, delay = 0, ...args) => {
    const id = nextId++;
    due.set(id, { at: now + Math.max(0, Number(delay) || 0), callback, args });
    return id;
  };
  window.clearTimeout = (id) => {
    due.delete(id);
  };
  window.drivenClock = {
    now: () => now,
    // Runs the earliest timer due, the first set among those due together, with the clock moved
    // to its due time. False when nothing is due.
    runNext() {
      let first = null;
      for (const [id, timer] of due) {
        if (first === null || timer.at < due.get(first).at) first = id;
      }
      if (first === null) return false;
      const { at, callback, args } = due.get(first);
      due.delete(first);
      now = Math.max(now, at);
      callback(...args);
      return true;
    },
  };
}
