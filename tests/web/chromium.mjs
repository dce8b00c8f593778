// Debian's Chromium, headless, driven over the DevTools protocol. Nothing is downloaded: the
// client library is told where the browser is.
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { ScriptedPage } from './scripted_page.mjs';

export const CHROMIUM = '/usr/bin/chromium';

// Headless Chromium still builds each window's address-bar pop-ups, in a renderer of their own
// that costs more of a core than the test's page, in every one of a run's many contexts.
// Chromium heeds only the last --disable-features it is given, so Playwright's own list
// (playwright-core as the lock file pins it) comes again here, with these added; the shared
// browser will not start if Playwright's list grows.
const PLAYWRIGHT_DISABLED = [
  'AvoidUnnecessaryBeforeUnloadCheckSync', 'BoundaryEventDispatchTracksNodeRemoval',
  'DestroyProfileOnBrowserClose', 'DialMediaRouteProvider', 'GlobalMediaControls', 'HttpsUpgrades',
  'LensOverlay', 'MediaRouter', 'PaintHolding', 'ThirdPartyStoragePartitioning', 'Translate',
  'AutoDeElevate', 'RenderDocument', 'OptimizationHints', 'msForceBrowserSignIn',
  'msEdgeUpdateLaunchServicesPreferredVersion',
];
const DISABLED = [...PLAYWRIGHT_DISABLED, 'WebUIOmniboxPopup', 'WebUIOmniboxAimPopup'];

const OPTIONS = {
  executablePath: CHROMIUM,
  headless: true,
  chromiumSandbox: false,  // as root, Chromium's sandbox cannot start
  args: [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--disable-features=${DISABLED.join(',')}`,
  ],
};

// Every feature an earlier --disable-features on the browser's command line names is in ours.
function checkDisabledFeatures(pid) {
  const lists = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')
    .filter((arg) => arg.startsWith('--disable-features='))
    .map((arg) => arg.slice('--disable-features='.length).split(','));
  const dropped = lists.flat().filter((feature) => !lists.at(-1).includes(feature));
  if (dropped.length > 0) {
    throw new Error(`Playwright also disables ${dropped.join(', ')}: add them to chromium.mjs's ` +
                    'PLAYWRIGHT_DISABLED, since Chromium heeds only the last list');
  }
}

// The run's shared Chromium where there is one (shared_browser.mjs), else one of the test's own.
// Either way the test's contexts are its own, and closing the browser closes them.
export function launchChromium() {
  const shared = process.env.MOKOPON_SHARED_BROWSER;
  return shared ? chromium.connect(readFileSync(shared, 'utf8').trim())
    : chromium.launch(OPTIONS);
}

// A Chromium for the tests of a run to share: its address, and how to close it.
export async function serve() {
  const server = await chromium.launchServer(OPTIONS);
  try {
    checkDisabledFeatures(server.process().pid);
  } catch (error) {
    await server.close();
    throw error;
  }
  return { address: server.wsEndpoint(), close: () => server.close() };
}

// The page calls of engines.mjs.
export async function launch() {
  const browser = await launchChromium();
  return {
    name: 'Chromium',
    async open({ width, height, scale = 1, touch = false }) {
      const context = await browser.newContext({
        viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
      });
      return new ChromiumPage(await context.newPage());
    },
    close: () => browser.close(),
  };
}

const KEYS = { 'Control+A': 'ControlOrMeta+A' };

// A Playwright page, for what measures Chromium alone.
export const pageOf = (page) => new ChromiumPage(page);

class ChromiumPage extends ScriptedPage {
  async press(key) { await this.page.keyboard.press(KEYS[key] ?? key); }
  async insertText(text) { await this.page.keyboard.insertText(text); }

  async screenshot({ clip } = {}) {
    return PNG.sync.read(await this.page.screenshot({
      clip, animations: 'disabled', caret: 'hide', scale: 'device' }));
  }

  resize(width, height) { return this.page.setViewportSize({ width, height }); }
  close() { return this.page.context().close(); }

  // A phone's safe area (env(safe-area-inset-*)), in CSS pixels, for the pages it opens next;
  // kept while the session that set it lives.
  async setSafeArea(insets) {
    this.safeAreaSession ??= await this.page.context().newCDPSession(this.page);
    await this.safeAreaSession.send('Emulation.setSafeAreaInsetsOverride', { insets });
  }

  // The page's manifest as Chromium reads it for installing: its address, its errors, its text.
  async appManifest() {
    const cdp = await this.page.context().newCDPSession(this.page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    await cdp.detach();
    return { url, errors, data };
  }

  // The names the accessibility tree gives the page's text boxes.
  async textboxNames() {
    const cdp = await this.page.context().newCDPSession(this.page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes.filter((node) => !node.ignored && node.role?.value === 'textbox')
      .map((node) => node.name?.value ?? '');
  }

  // The families of the fonts each element matching the selector was really drawn with, and
  // whether each is one of the page's own. The elements are read one by one while the game goes
  // on: one that the page took away in between is drawn no more, and Chromium no longer knows
  // its number.
  async platformFonts(selector) {
    const cdp = await this.page.context().newCDPSession(this.page);
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1, pierce: true });
    const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector });
    const fonts = [];
    for (const nodeId of nodeIds) {
      try {
        const { fonts: used } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
        fonts.push(used.map((f) => ({ family: f.familyName, own: f.isCustomFont })));
      } catch (error) {
        if (!/Could not find node with given id/.test(error.message)) throw error;
      }
    }
    await cdp.detach();
    return fonts;
  }
}
