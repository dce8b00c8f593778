// Runs one browser test against the built site named on the command line, in a fresh browser of
// the engine MOKOPON_ENGINE names (engines.mjs), and reports its failure as the player would
// have seen it, with a screenshot.
import { mkdirSync, writeFileSync } from 'node:fs';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { ENGINE, launchEngine } from './engines.mjs';
import { countScheduled, holdClock, recordErrors, scriptOf } from './before_page.mjs';
import { serveSite } from './site_server.mjs';
import { Failure, Player } from './player.mjs';

// `clock`, a time of day in milliseconds, holds the page's clock there (before_page.mjs), for
// the test to move on; without it the page runs on the real clock. `before` adds the test's own
// [function, argument] calls to what runs before the page's scripts. `subPath` serves a copy of
// the site from that sub-path, for the test to change (site.folder), at site.address.
export async function runTest(name, body, { width = 1024, height = 720, scale = 1, touch = false,
                                            clock = null, before: own = [], subPath = '' } = {}) {
  const siteFolder = process.argv[2];
  if (!siteFolder) {
    console.error(`usage: node ${process.argv[1]} SITE-FOLDER`);
    process.exit(2);
  }
  const before = [[recordErrors], [countScheduled], ...own];
  if (clock !== null) before.unshift([holdClock, clock]);
  const scratch = subPath ? await mkdtemp(path.join(os.tmpdir(), `${name}-`)) : null;
  if (scratch) await cp(siteFolder, path.join(scratch, subPath), { recursive: true });
  const site = await serveSite(scratch ?? siteFolder, { before: scriptOf(before) });
  site.folder = scratch ? path.join(scratch, subPath) : siteFolder;
  site.address = site.url + subPath;
  const browser = await launchEngine();
  const test = `${name} (${browser.name})`;
  let failed = false;
  let page = null;
  const pageErrors = async () => (page ? await page.evaluate(() => window.pageErrors ?? [])
    .catch(() => []) : []);
  try {
    page = await browser.open({ width, height, scale, touch });
    await page.goto(site.address);
    await body(new Player(page), page, site, browser);
    const errors = await pageErrors();
    if (errors.length) throw new Failure(`the page's script failed: ${errors.join('; ')}`);
    console.log(`${test}: passed`);
  } catch (error) {
    failed = true;
    console.error(`${test}: ${error instanceof Failure ? error.message : error.stack}`);
    const errors = await pageErrors();
    if (errors.length) console.error(`the page's script reported: ${errors.join('; ')}`);
    // Each test's own folder where CMake names one, so that runs side by side keep theirs.
    const folder = process.env.MOKOPON_TEST_OUTPUT ?? os.tmpdir();
    mkdirSync(folder, { recursive: true });
    const shot = path.join(folder,
                           `${name}-${ENGINE}-failure.png`);
    const png = page && await page.screenshot().catch(() => null);
    if (png) {
      writeFileSync(shot, PNG.sync.write(png));
      console.error(`what the page showed then: ${shot}`);
    }
  } finally {
    await browser.close();
    await site.close();
    if (scratch) await rm(scratch, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}
