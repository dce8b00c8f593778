// Runs one browser test against the built site named by MOKOPON_WEB_SITE (or the argument), in
// a fresh Chromium, and reports its failure as the player would have seen it.
import { launchChromium } from './chromium.mjs';
import { serveSite } from './site_server.mjs';
import { Failure, Player } from './player.mjs';

export async function runTest(name, body, contextOptions = {}) {
  const folder = process.argv[2] ?? process.env.MOKOPON_WEB_SITE;
  if (!folder) {
    console.error(`${name}: name the built site folder (MOKOPON_WEB_SITE or an argument)`);
    process.exit(2);
  }
  const site = await serveSite(folder);
  const browser = await launchChromium();
  const pageErrors = [];
  let failed = false;
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 720 },
                                               ...contextOptions });
    const page = await context.newPage();
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await page.goto(site.url);
    await body(new Player(page), page, site);
    if (pageErrors.length) throw new Failure(`the page's script failed: ${pageErrors.join('; ')}`);
    console.log(`${name}: passed`);
  } catch (error) {
    failed = true;
    console.error(`${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (pageErrors.length) console.error(`the page's script reported: ${pageErrors.join('; ')}`);
  } finally {
    await browser.close();
    await site.close();
  }
  process.exit(failed ? 1 : 0);
}
