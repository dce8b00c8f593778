'use strict';

// The page's desktop: the windows the game's face opens, the player's input going back into the
// program, one wake-up timer, error boxes and the ended page. It knows nothing of the game: the
// program says what to show, and every input goes to the program before the page changes.
const Desktop = (() => {
  const desktop = document.getElementById('desktop');
  const modal = document.getElementById('modal');
  const ended = document.getElementById('ended');
  const safeArea = document.getElementById('safe-area');
  // window number -> { frame, client, controls, left, top, width, height }, its designed place
  const windows = new Map();
  const showing = [];  // the windows showing, in the order they were shown
  let fitted = null;  // the window the page is fitted to
  let scale = 1;
  let offsetX = 0;  // where the fitted window's designed corner sits on the page
  let offsetY = 0;
  let safe = null;  // the safe area's place on the page
  let started = false;  // a window has been shown
  let told = Promise.resolve();  // the page has been told what the program's start brought up
  let topZ = 0;
  let wake = null;
  let focusing = false;  // the program moves the focus: not the player's doing
  // Pictures not on screen yet, fetched once the first window is: fourteen responses arriving
  // before it would each take the main thread and hold up its first paint. So are the parts of
  // the fonts that the first window does not draw.
  const waitingPictures = new Map();  // window number -> [[img, address]]
  const pictureAddress = (picture) => `pictures/${picture}.@BUILD@.png`;
  let firstPainted = false;
  const atFirstFrame = [];  // what waits for the frame that paints the first window
  // Windows the program has described but not touched since, each as the steps that build it.
  // Built when first touched or, after the first window is painted, a few steps a task: all six
  // built at the start would be one long task before that paint, holding a phone's main thread.
  const unbuilt = new Map();  // window number -> [step]

  const ERROR_ICON =
    '<svg class="icon" width="32" height="32" viewBox="0 0 32 32" aria-hidden="true">' +
    '<circle cx="16" cy="16" r="15" fill="#d0021b" stroke="#800000"/>' +
    '<path d="M10 10 L22 22 M22 10 L10 22" stroke="#ffffff" stroke-width="4"/></svg>';

  // A finger needs this much, in CSS pixels, to hit a caption or a close box.
  const TOUCH_TARGET = 24;
  // Of a window dragged aside, this much of its caption stays on the page to drag it back.
  const CAPTION_KEPT = 40;
  const rootStyle = getComputedStyle(document.documentElement);
  const captionBottom =
      parseFloat(rootStyle.getPropertyValue('--frame')) +
      parseFloat(rootStyle.getPropertyValue('--caption'));

  // A finger's screen: the windows are as large as its targets can be made.
  const finger = matchMedia('(pointer: coarse)');
  // Between the fitted window and the edges of a finger's screen, so that a swipe in from an
  // edge, which is the system's, starts off the window.
  const EDGE_MARGIN = 8;

  // Each picture pixel on a whole number of device pixels draws the pictures exactly. Under a
  // mouse the windows keep their designed size or a whole multiple of it, as a desktop's windows
  // do; under a finger, size is what counts: above the designed size, any whole number of device
  // pixels to a picture pixel (1.5 at a pixel ratio of 2). Below it, all the size the screen
  // gives: the next whole number down (0.5 or 0.667 at a ratio of 2 or 3) would shrink every
  // target by a third or more.
  function sharpScale(fit, ratio) {
    if (fit < 1) return fit;
    const even = Math.floor(fit * ratio) / ratio;
    return finger.matches ? Math.max(Math.floor(fit), even) : Math.floor(fit);
  }

  // The fitted window, centred, at the largest sharp scale that fits the page's safe area, whose
  // place is kept: it moves only with the page's size, and reading it after a window has moved
  // would lay the page out again. The other windows keep their designed places beside it, and
  // come back whole if that would leave them off the page.
  function layOut() {
    safe = safeArea.getBoundingClientRect();
    const margin = finger.matches ? EDGE_MARGIN : 0;
    const width = safe.width - 2 * margin;
    const height = safe.height - 2 * margin;
    if (width <= 0 || height <= 0 || !fitted) return;
    const ratio = window.devicePixelRatio || 1;
    scale = sharpScale(Math.min(width / fitted.width, height / fitted.height), ratio);
    const onDevicePixel = (css) => Math.floor(css * ratio) / ratio;
    offsetX = onDevicePixel(safe.left + (safe.width - fitted.width * scale) / 2);
    offsetY = onDevicePixel(safe.top + (safe.height - fitted.height * scale) / 2);
    desktop.style.transform = `translate(${offsetX}px, ${offsetY}px) scale(${scale}) ` +
                              `translate(${-fitted.left}px, ${-fitted.top}px)`;
    desktop.style.setProperty('--touch-target', `${TOUCH_TARGET / scale}px`);
    // The pictures are drawings with smoothed edges: at a scale of the page's own that gives a
    // picture pixel no whole number of device pixels, pixels of two widths side by side would
    // fray their outlines, and smoothing keeps them even. At the designed size or a whole
    // multiple the exact pixels stay, whatever the screen's own scale.
    const devicePixels = scale * ratio;
    desktop.classList.toggle('smooth', !Number.isInteger(scale) &&
                             Math.abs(devicePixels - Math.round(devicePixels)) > 1e-6);
    for (const entry of windows.values()) keepWhole(entry);
  }
  window.addEventListener('resize', layOut);
  finger.addEventListener('change', layOut);  // a tablet's keyboard and trackpad taken off

  // The page fits the window that has shown the longest, a level's play window; the windows
  // shown over it open at their designed places beside it. The fit changes only when that window
  // goes, and with the page's size: never while a game is played in it.
  function fitLongestShowing() {
    const [longest] = showing;
    if (!longest || longest === fitted) return;
    fitted = longest;
    for (const { frame, left, top, width, height } of windows.values()) {
      place(frame, left, top, width, height);
    }
    layOut();
  }

  // Moves a window, keeping its caption where a pointer can reach it: below the safe area's top
  // edge, above its bottom edge, and partly inside each side; or the whole window inside.
  function moveWindow(entry, left, top, whole = false) {
    const right = fitted.left + (safe.right - offsetX) / scale;
    const bottom = fitted.top + (safe.bottom - offsetY) / scale;
    const pageLeft = fitted.left + (safe.left - offsetX) / scale;
    const pageTop = fitted.top + (safe.top - offsetY) / scale;
    const keptWidth = whole ? entry.width : CAPTION_KEPT;
    left = Math.min(Math.max(left, pageLeft + keptWidth - entry.width), right - keptWidth);
    top = Math.max(Math.min(top, bottom - (whole ? entry.height : captionBottom)), pageTop);
    entry.frame.style.left = `${left}px`;
    entry.frame.style.top = `${top}px`;
  }

  // Every window fits the page at its scale: one dragged aside comes back whole.
  function keepWhole(entry) {
    moveWindow(entry, parseFloat(entry.frame.style.left), parseFloat(entry.frame.style.top), true);
  }

  // Once the first window's caption is painted. An observer, not a timer or a frame, where the
  // browser has one: the page stays idle.
  function afterFirstPaint(callback) {
    if (!PerformanceObserver.supportedEntryTypes.includes('element')) {
      requestAnimationFrame(() => setTimeout(callback));
      return;
    }
    new PerformanceObserver((entries, observer) => {
      observer.disconnect();
      callback();
    }).observe({ type: 'element', buffered: true });
  }

  // The rest of each font, described in the page's head and declared once the first window is
  // painted: a face declared but not loaded yet costs each layout of its family a lookup of the
  // system's fallback fonts, and the first window's layout would pay it.
  function declareLaterFonts() {
    const described = document.getElementById('later-fonts');
    for (const { family, source, unicodeRange } of JSON.parse(described?.textContent ?? '[]')) {
      document.fonts.add(new FontFace(family, source, { unicodeRange, display: 'block' }));
    }
  }

  // A label's words end where its designed box ends: a stand-in face wider than the designed one
  // is narrowed to it. Measured once its window shows, and again whenever more of the fonts
  // arrive.
  function fitLabels(entry) {
    // Every width read before any label is narrowed: a read after a write lays the page out
    // again, once a label.
    const naturals = entry.labels.map(([label]) => label.scrollWidth);
    entry.labels.forEach(([label, textWidth], i) => {
      label.style.transform = naturals[i] > textWidth ? `scaleX(${textWidth / naturals[i]})` : '';
    });
  }
  document.fonts.addEventListener('loadingdone', () => {
    for (const entry of windows.values()) if (!entry.frame.hidden) fitLabels(entry);
  });

  function raise(entry) {
    entry.frame.style.zIndex = ++topZ;
    for (const other of windows.values()) other.frame.classList.toggle('active', other === entry);
  }

  // Form coordinates of a pointer event, whatever the desktop's scale.
  function clientPoint(entry, event) {
    const rect = entry.client.getBoundingClientRect();
    return [Math.floor((event.clientX - rect.left) / scale),
            Math.floor((event.clientY - rect.top) / scale)];
  }

  function dragByCaption(entry, caption) {
    caption.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target.closest('.close')) return;
      caption.setPointerCapture(event.pointerId);
      const startX = event.clientX;
      const startY = event.clientY;
      const left = entry.frame.offsetLeft;
      const top = entry.frame.offsetTop;
      const move = (e) =>
        moveWindow(entry, left + (e.clientX - startX) / scale, top + (e.clientY - startY) / scale);
      const stop = () => {
        caption.removeEventListener('pointermove', move);
        caption.removeEventListener('pointerup', stop);
        caption.removeEventListener('pointercancel', stop);
      };
      caption.addEventListener('pointermove', move);
      caption.addEventListener('pointerup', stop);
      caption.addEventListener('pointercancel', stop);
    });
  }

  // Presses and releases on the form's own surface (labels and pictures have no element that
  // takes input) go into the program as they are, with which button: it decides what a click
  // hits.
  function passPointer(window, entry) {
    let pressed = null;
    entry.client.addEventListener('pointerdown', (event) => {
      if (event.target !== entry.client) return;
      pressed = event.pointerId;
      entry.client.setPointerCapture(event.pointerId);
      event.preventDefault();  // no text selection, no focus change
      Module._web_mouse_down(window, ...clientPoint(entry, event), event.button === 0 ? 1 : 0);
    });
    entry.client.addEventListener('pointerup', (event) => {
      if (event.pointerId !== pressed) return;
      pressed = null;
      Module._web_mouse_up(window, ...clientPoint(entry, event), event.button === 0 ? 1 : 0);
    });
    entry.client.addEventListener('pointercancel', (event) => {
      if (event.pointerId === pressed) pressed = null;
    });
  }

  // The window's steps so far are run now, and any still to come as they come.
  function build(window) {
    const steps = unbuilt.get(window);
    if (!steps) return windows.get(window);
    unbuilt.delete(window);
    for (const step of steps) step();
    const entry = windows.get(window);
    if (fitted) keepWhole(entry);
    if (firstPainted) loadPictures(window, false);
    return entry;
  }
  // Measuring and focusing lay the page out. Before the first window is painted, they wait for
  // the frame that paints it: done at once, the page would be laid out in the program's task and
  // again in the frame's, and on a phone the two would be one long task.
  function whenLaidOut(step) {
    if (firstPainted) {
      step();
    } else if (atFirstFrame.push(step) === 1) {
      requestAnimationFrame(() => atFirstFrame.splice(0).forEach((waiting) => waiting()));
    }
  }

  function whenBuilt(window, step) {
    const steps = unbuilt.get(window);
    if (steps) steps.push(step);
    else step();
  }
  // What is left once the first window is painted, one piece a task when the page is idle: in
  // one task they would hold a phone's main thread for longer than a tap should wait.
  const whenIdle = window.requestIdleCallback ?? ((step) => setTimeout(step));
  function inPieces(pieces) {
    const [piece, ...rest] = pieces;
    whenIdle(() => {
      piece();
      if (rest.length > 0) inPieces(rest);
    });
  }
  // A few of a window's steps, the last of them finishing it as build does.
  function buildPart(window, count) {
    const steps = unbuilt.get(window);
    steps.splice(0, count).forEach((step) => step());
    if (steps.length === 0) build(window);
  }
  // The windows the program has not described yet are described first, then built, a few calls
  // or steps a piece: a whole window in one piece would take a low-tier phone most of a frame.
  const PIECE = 4;
  function buildTheRest() {
    if (!Module._web_describe_next(PIECE)) {
      const [next] = unbuilt.keys();
      if (next === undefined) return;
      buildPart(next, PIECE);
    }
    whenIdle(buildTheRest);
  }

  function loadPictures(window, shownOnly) {
    const waiting = waitingPictures.get(window) ?? [];
    waitingPictures.set(window, waiting.filter(([image, address]) => {
      if (shownOnly && image.parentElement.hidden) return true;
      image.src = address;
      return false;
    }));
  }

  function place(element, left, top, width, height) {
    Object.assign(element.style, {
      left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px`,
    });
  }

  function addControl(window, control, element, left, top, width, height) {
    const entry = windows.get(window);
    place(element, left, top, width, height);
    element.dataset.control = control;  // the program's name for it, as the window's id is
    element.style.zIndex = control;  // creation order is stacking order, last on top
    entry.controls.set(control, element);
    entry.client.append(element);
    return element;
  }

  // Enter, Tab and Shift+Tab are the program's to decide: the browser does nothing with them,
  // whether a control has the focus or, none having it, its window's client area (control -1).
  // So is the focus the player gives a control.
  const KEYS = { Enter: 0, Tab: 1 };
  function passKeys(window, control, element) {
    element.addEventListener('keydown', (event) => {
      if (event.target !== element || !(event.key in KEYS) || event.isComposing) return;
      event.preventDefault();
      const key = event.key === 'Tab' && event.shiftKey ? 2 : KEYS[event.key];
      Module._web_key(window, control, key, event.repeat ? 1 : 0);
    });
  }
  function passKeysAndFocus(window, control, element) {
    passKeys(window, control, element);
    element.addEventListener('focus', () => {
      if (!focusing) Module._web_focused(window, control);
    });
  }

  function styled(element, font, color) {
    element.style.font = font;
    element.style.color = color;
    return element;
  }

  function makeWindow(window, caption, left, top, width, height, background) {
    const frame = document.createElement('section');
    frame.className = 'window';
    frame.id = `window-${window}`;
    frame.hidden = true;
    frame.setAttribute('aria-label', caption);
    place(frame, left, top, width, height);
    const bar = document.createElement('div');
    bar.className = 'caption';
    const title = document.createElement('span');
    title.className = 'title';
    title.textContent = caption;
    title.setAttribute('elementtiming', 'window');  // when a window is first painted
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.tabIndex = -1;
    close.textContent = '×';
    close.setAttribute('aria-label', '閉じる');
    close.addEventListener('click', () => Module._web_close(window));
    bar.append(title, close);
    const client = document.createElement('div');
    client.className = 'client';
    client.style.background = background;
    client.tabIndex = -1;  // the program's to focus, never Tab's
    passKeys(window, -1, client);
    frame.append(bar, client);
    // In the windows' order, whichever was built first: the order a screen reader reads them in.
    const next = Math.min(...[...windows.keys()].filter((other) => other > window));
    desktop.insertBefore(frame, windows.get(next)?.frame ?? null);
    const entry = { frame, client, controls: new Map(), labels: [], left, top, width, height };
    windows.set(window, entry);
    waitingPictures.set(window, []);
    frame.addEventListener('pointerdown', () => raise(entry), true);
    dragByCaption(entry, bar);
    passPointer(window, entry);
  }

  function makeLabel(window, control, left, top, width, height, caption, font, color, textWidth) {
    const label = styled(document.createElement('div'), font, color);
    label.className = 'label';
    label.id = `window-${window}-control-${control}`;
    label.textContent = caption;
    label.style.transformOrigin = 'left';
    addControl(window, control, label, left, top, width, height);
    windows.get(window).labels.push([label, textWidth]);
  }

  function makePicture(window, control, left, top, width, height, picture, subject) {
    const box = document.createElement('div');
    box.className = 'picture';
    const image = document.createElement('img');
    waitingPictures.get(window).push([image, pictureAddress(picture)]);
    image.alt = subject;
    image.draggable = false;
    box.append(image);
    addControl(window, control, box, left, top, width, height);
  }

  function makeButton(window, control, left, top, width, height, caption, font, color) {
    const button = styled(document.createElement('button'), font, color);
    button.type = 'button';
    button.textContent = caption;
    button.addEventListener('click', () => Module._web_press_button(window, control));
    passKeysAndFocus(window, control, button);
    addControl(window, control, button, left, top, width, height);
  }

  function makeEdit(window, control, left, top, width, height, text, font, color, label) {
    const edit = styled(document.createElement('input'), font, color);
    edit.type = 'text';
    edit.value = text;
    edit.spellcheck = false;
    edit.autocomplete = 'off';
    if (label >= 0) edit.setAttribute('aria-labelledby', `window-${window}-control-${label}`);
    edit.addEventListener('input', () =>
      Module.ccall('web_type_text', null, ['number', 'number', 'string'],
                   [window, control, edit.value]));
    passKeysAndFocus(window, control, edit);
    addControl(window, control, edit, left, top, width, height);
  }

  // Screen readers go through the page in its order: the tab chain's, as the program gives it.
  function orderForReaders(window, tabChain) {
    const { client, controls } = windows.get(window);
    for (const control of tabChain) client.append(controls.get(control));
  }

  return {
    openWindow(window, caption, left, top, width, height, background) {
      const steps = [() => makeWindow(window, caption, left, top, width, height, background)];
      unbuilt.set(window, steps);
    },
    addLabel: (window, ...look) => whenBuilt(window, () => makeLabel(window, ...look)),
    addPicture: (window, ...look) => whenBuilt(window, () => makePicture(window, ...look)),
    addButton: (window, ...look) => whenBuilt(window, () => makeButton(window, ...look)),
    addEdit: (window, ...look) => whenBuilt(window, () => makeEdit(window, ...look)),
    finishWindow: (window, tabChain) => whenBuilt(window, () => orderForReaders(window, tabChain)),

    showWindow(window) {
      if (!started) {
        started = true;
        afterFirstPaint(() => {
          firstPainted = true;
          document.getElementById('status').hidden = true;
          for (const other of waitingPictures.keys()) loadPictures(other, false);
          inPieces([
            declareLaterFonts,
            () => document.fonts.forEach((face) => face.load().catch(() => {})),
            buildTheRest,
          ]);
        });
      }
      const entry = build(window);
      if (!showing.includes(entry)) showing.push(entry);
      fitLongestShowing();
      loadPictures(window, true);
      entry.frame.hidden = false;
      whenLaidOut(() => fitLabels(entry));
      raise(entry);
    },

    // The window comes to the front, active, if it is not.
    focus(window, control) {
      const entry = build(window);
      const element = control < 0 ? entry.client : entry.controls.get(control);
      if (!entry.frame.classList.contains('active')) raise(entry);
      whenLaidOut(() => {
        focusing = true;
        element.focus({ preventScroll: true });
        focusing = false;
      });
    },
    selectText(window, control) {
      const box = build(window).controls.get(control);
      whenLaidOut(() => box.select());
    },

    hideWindow: (window) => whenBuilt(window, () => {
      const entry = windows.get(window);
      if (entry.frame.contains(document.activeElement)) document.activeElement.blur();
      entry.frame.hidden = true;
      if (showing.includes(entry)) showing.splice(showing.indexOf(entry), 1);
      fitLongestShowing();
    }),

    setVisible: (window, control, visible) => whenBuilt(window, () => {
      windows.get(window).controls.get(control).hidden = !visible;
    }),

    setEnabled: (window, control, enabled) => whenBuilt(window, () => {
      windows.get(window).controls.get(control).disabled = !enabled;
    }),

    setText: (window, control, text) => whenBuilt(window, () => {
      windows.get(window).controls.get(control).value = text;
    }),

    armWake(delayMs) {
      clearTimeout(wake);
      wake = setTimeout(() => {
        wake = null;
        Module._web_wake();
      }, delayMs);
    },

    cancelWake() {
      clearTimeout(wake);
      wake = null;
    },

    // Over the windows, which go on ticking: the box is only an element on the page.
    showErrorBox(caption, text) {
      const box = document.createElement('section');
      box.className = 'errorbox';
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-modal', 'true');
      box.innerHTML =
        `<div class="caption"><span class="title"></span></div>` +
        `<div class="body">${ERROR_ICON}<p class="message"></p></div>` +
        `<div class="buttons"><button type="button">OK</button></div>`;
      box.querySelector('.title').textContent = caption;  // the program's texts stay plain text
      box.querySelector('.message').textContent = text;
      box.setAttribute('aria-label', caption);
      const ok = box.querySelector('button');
      // Where the focus goes once the last box is closed is the program's to say.
      ok.addEventListener('click', () => {
        box.remove();
        if (modal.childElementCount > 0) {
          modal.lastElementChild.querySelector('button').focus();
        } else {
          modal.hidden = true;
        }
        Module._web_error_box_closed();
      });
      modal.hidden = false;
      modal.append(box);
      ok.focus();
    },

    // The windows below an error box take no input.
    setBlocked(blocked) {
      desktop.inert = blocked;
    },

    // The program's start gives the thread back before it draws its first window, which comes
    // in the task after. A message, not a timer: a timer may wait longer than it was asked to.
    startAfterThisTask() {
      told = new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          channel.port1.close();
          Module._web_start();
          resolve();
        };
        channel.port2.postMessage(null);
      });
    },
    // Settles once the page has been told of the windows the program's start brought up.
    startTold: () => told,

    showEnded() {
      desktop.hidden = true;
      modal.hidden = true;
      modal.replaceChildren();
      ended.hidden = false;
      document.getElementById('play-again').focus();
    },
  };
})();

// A press anywhere but on an error box's button leaves the focus where it is: on the top box's
// OK, which Enter presses. The windows under the boxes are inert, but a press on them would
// otherwise take the focus to the page itself, and Enter would then close nothing.
document.getElementById('modal').addEventListener('mousedown', (event) => {
  if (!event.target.closest('button')) event.preventDefault();
});
// So does Tab, as in a message box whose one button is OK: it would take the focus on to the
// page's own buttons, where Enter opens how to play instead of closing the box.
document.getElementById('modal').addEventListener('keydown', (event) => {
  if (event.key === 'Tab') event.preventDefault();
});

document.getElementById('play-again').addEventListener('click', () => location.reload());

// How to play opens over the game, which goes on underneath.
document.getElementById('how-to-open').addEventListener('click', () =>
  document.getElementById('how-to').showModal());
