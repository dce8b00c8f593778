// The browser engines the page is tested on, Debian's builds all, each behind the same few
// calls, so that every test runs unchanged on each: Chromium (chromium.mjs), Firefox ESR
// (firefox.mjs) and WebKitGTK's MiniBrowser (webkit.mjs). The engine is named by
// MOKOPON_ENGINE, Chromium when unset.
//
//   const browser = await launchEngine();
//   const page = await browser.open({ width, height, scale, touch });
//
// A page, in CSS pixels from the viewport's top-left corner, with trusted input only:
//   goto(url), reload(), evaluateSource(text)
//   evaluate(fn, arg): fn, a function or its source, called in the page with arg (plain data),
//     its answer awaited
//   mouseMove(x, y, steps), mouseDown(), mouseUp(), click(x, y), tap(x, y)
//   press(key) ('Tab', 'Enter', ' ' for the space bar, 'Control+A'), insertText(text)
//   screenshot({ clip }): the viewport or the clip, decoded, in the screen's own pixels
//   resize(width, height), close()
// and `can`, what the engine's driver can do beyond that (see each driver).
//
// What must run before the page's own scripts (the test's clock, its counters) comes with the
// page from the test's server (site_server.mjs): WebKitGTK's driver has no way to add it.
export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const ENGINE = process.env.MOKOPON_ENGINE || 'chromium';

if (!ENGINES.includes(ENGINE)) {
  throw new Error(`MOKOPON_ENGINE=${ENGINE}: not one of ${ENGINES.join(', ')}`);
}

export async function launchEngine(engine = ENGINE) {
  const { launch } = await import(`./${engine}.mjs`);
  return launch();
}

// A call of a function in the page, as source: drivers send the same text to every engine.
export const callOf = (fn, arg) => `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`;
