'use strict';

// The contract program's side of the page: the player's input handed to the test that holds the
// browser, which gives it as the browser's own trusted input (contract_test.mjs exposes
// contractInput and contractFinished), and what the page shows read back by window and control
// number.
const Contract = (() => {
  const lines = [];
  const windowFrame = (window) => document.getElementById(`window-${window}`);
  const control = (window, number) =>
    windowFrame(window).querySelector(`:scope > .client > [data-control="${number}"]`);
  const rendered = (element) => {
    const style = getComputedStyle(element);
    return style.display !== 'none' && style.visibility !== 'hidden';
  };
  // A player acts on what the page has painted: what the program told the desktop before, the
  // focus on a window just shown among it, has reached the screen. What a program's start
  // brings up is told in the task after it.
  const painted = () => Desktop.startTold().then(() => new Promise((resolve) =>
    requestAnimationFrame(() => setTimeout(resolve))));
  // Where a point of an element is on the page, in CSS pixels, for the mouse.
  const centre = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  };

  return {
    print(line) { lines.push(line); },
    finished(failed) {
      contractFinished(failed, lines.join('\n'));
    },
    nextTurn: () => new Promise((resolve) => setTimeout(resolve, 10)),

    async click(window, number) {
      await painted();
      const [x, y] = centre(control(window, number));
      return contractInput({ action: 'click', x, y, primary: true });
    },
    // A point of the window's client area in design pixels, wherever the desktop draws it.
    async clickAt(window, x, y, primary) {
      await painted();
      const client = windowFrame(window).querySelector(':scope > .client');
      const r = client.getBoundingClientRect();
      const zoom = r.width / client.offsetWidth;
      return contractInput({ action: 'click', x: r.left + (x + 0.5) * zoom,
                             y: r.top + (y + 0.5) * zoom, primary });
    },
    async pressKey(key, repeats) {
      await painted();
      return contractInput({ action: 'key', key, repeats });
    },
    async type(text) {
      await painted();
      return contractInput({ action: 'type', text });
    },

    // [window, control] of the focused control of a game window, [window, -1] for the window's
    // client area, [-1, -1] for none.
    focused() {
      const element = document.activeElement;
      const frame = element?.closest('section.window');
      const client = element?.classList.contains('client');
      if (!frame || (!client && element.dataset.control === undefined)) return [-1, -1];
      return [Number(frame.id.slice('window-'.length)),
              client ? -1 : Number(element.dataset.control)];
    },
    // A window the page has not built yet shows no text and is nowhere.
    textOf: (window, number) => (windowFrame(window) ? control(window, number).value : ''),
    // The control as the browser paints it, once what the program told the desktop is painted,
    // kept as seen for the program to read.
    seen: '',
    async lookAt(window, number) {
      await painted();
      const { x, y, width, height } = control(window, number).getBoundingClientRect();
      this.seen = await contractInput({ action: 'shot', clip: { x, y, width, height } });
      return this.seen;
    },
    // A window the page has not built yet has never been shown.
    windowShown(window) {
      const frame = windowFrame(window);
      return frame !== null && rendered(document.getElementById('desktop')) && rendered(frame) &&
             frame.getClientRects().length > 0;
    },
    // Shown within its window, whether the window is or not.
    controlShown(window, number) {
      const frame = windowFrame(window);
      for (let e = control(window, number); e !== frame; e = e.parentElement) {
        if (!rendered(e)) return false;
      }
      return true;
    },
    errorBoxes: () => [...document.querySelectorAll('#modal .errorbox')]
      .filter((box) => box.getClientRects().length > 0).length,
    // The frame's outer rectangle on the desktop, the page's screen, in device pixels. The test
    // gives the page room to draw the desktop at its designed size.
    place(window) {
      if (!windowFrame(window)) return [0, 0, 0, 0];
      const desktop = document.getElementById('desktop').getBoundingClientRect();
      const frame = windowFrame(window).getBoundingClientRect();
      const ratio = devicePixelRatio;
      return [frame.left - desktop.left, frame.top - desktop.top, frame.width, frame.height]
        .map((css) => Math.round(css * ratio));
    },
  };
})();

// The program's arguments come with the page's address: which cases to run.
var Module = {
  arguments: new URLSearchParams(location.search).getAll('arg'),
  print: (line) => Contract.print(line),
  printErr: (line) => Contract.print(line),
  onAbort: (what) => {
    Contract.print(`the program aborted: ${what}`);
    Contract.finished(-1);
  },
};
