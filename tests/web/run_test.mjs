// Runs one browser test against the built site named on the command line, in a fresh Chromium,
// and reports its failure as the player would have seen it, with a screenshot.
import os from 'node:os';
import path from 'node:path';
import { launchChromium } from './chromium.mjs';
import { serveSite } from './site_server.mjs';
import { Failure, Player, countScheduled } from './player.mjs';

// `beforeLoad(page)` runs before the page opens, for what must be in place from its first
// script on, such as the test's own clock.
export async function runTest(name, body, contextOptions = {}, beforeLoad = null) {
  const folder = process.argv[2];
  if (!folder) {
    console.error(`usage: node ${process.argv[1]} SITE-FOLDER`);
    process.exit(2);
  }
  const site = await serveSite(folder);
  const browser = await launchChromium();
  const pageErrors = [];
  let failed = false;
  let page = null;
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 720 },
                                               ...contextOptions });
    await context.addInitScript(countScheduled);
    page = await context.newPage();
    page.on('pageerror', (error) => pageErrors.push(error.message));
    if (beforeLoad) await beforeLoad(page);
    await page.goto(site.url);
    await body(new Player(page), page, site);
    if (pageErrors.length) throw new Failure(`the page's script failed: ${pageErrors.join('; ')}`);
    console.log(`${name}: passed`);
  } catch (error) {
    failed = true;
    console.error(`${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (pageErrors.length) console.error(`the page's script reported: ${pageErrors.join('; ')}`);
    // Each test's own folder where CMake names one, so that runs side by side keep theirs.
    const shot = path.join(process.env.MOKOPON_TEST_OUTPUT ?? os.tmpdir(), `${name}-failure.png`);
    if (page && (await page.screenshot({ path: shot }).then(() => true, () => false))) {
      console.error(`what the page showed then: ${shot}`);
    }
  } finally {
    await browser.close();
    await site.close();
  }
  process.exit(failed ? 1 : 0);
}
