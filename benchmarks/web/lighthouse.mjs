// Lighthouse's mobile run (a phone on a slow 4G link, simulated) against the site as
// scripts/serve-web serves it, in Debian's Chromium, headless, as two phones see it: a mid-tier
// and a low-tier one. Lighthouse's own slowdown is a fixed four times this machine, however fast
// the machine is; here each phone's slowdown comes from this machine's benchmark index instead,
// against the score Chromium's DevTools calibration gives that phone. Prints "key value" samples
// for bench_report: each phone's performance score, first and largest contentful paint, total
// blocking time and longest task, the slowdown it ran at; the low-tier phone's blocking time and
// longest task again with Chromium's own slowing, and the blocking time it simulates for a page
// of one line of text; on the mid-tier phone, the other categories' scores and the accessibility
// findings besides colour contrast (the design's own colours); and the benchmark index of every
// run.
//   node benchmarks/web/lighthouse.mjs SITE-FOLDER
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { startServeWeb } from '../../tests/web/serve_web.mjs';
import { CHROMIUM } from '../../tests/web/chromium.mjs';

const RUNS = 3;
const LIGHTHOUSE = path.resolve(fileURLToPath(import.meta.url), '../node_modules/.bin/lighthouse');
// DevTools' calibration scores for its CPU presets.
const PHONES = { mid: 1000, low: 264 };
const CATEGORIES = { accessibility: 'accessibility', 'best-practices': 'best_practices',
                     seo: 'seo' };
const TIMES = { 'first-contentful-paint': 'fcp', 'largest-contentful-paint': 'lcp',
                'total-blocking-time': 'tbt' };
const THE_DESIGN_S_OWN = new Set(['color-contrast']);
// A page of one line of text: what Lighthouse counts of any page at a phone's speed.
const ONE_LINE = '<!DOCTYPE html><html lang="en"><title>One line</title><p>One line of text.</p>\n';

const server = await startServeWeb(process.argv[2]);
const sample = (key, value) => console.log(`web_lighthouse_${key} ${value}`);

async function lighthouse(slowdown, method = 'simulate', url = server.url) {
  const flags = slowdown === undefined ? [] : [`--throttling.cpuSlowdownMultiplier=${slowdown}`,
                                               `--throttling-method=${method}`];
  // As root, Chromium's sandbox cannot start.
  const { stdout } = await promisify(execFile)(LIGHTHOUSE, [
    url, '--output=json', '--quiet', ...flags,
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu',
  ], { env: { ...process.env, CHROME_PATH: CHROMIUM }, maxBuffer: 256 << 20 });
  const report = JSON.parse(stdout);
  if (report.runtimeError) throw new Error(`Lighthouse: ${report.runtimeError.message}`);
  sample('benchmark_index', report.environment.benchmarkIndex.toFixed(0));
  return report;
}

// Lighthouse lists the tasks of 50 ms or more, as long as the phone would take.
function sampleLongestTask(phone, report, counted = () => true) {
  const tasks = (report.audits['long-tasks'].details?.items ?? []).filter(counted);
  sample(`${phone}_longest_task_ms`, Math.max(0, ...tasks.map((task) => task.duration)).toFixed(0));
}

try {
  // A first run only to learn how fast this machine is now.
  const index = (await lighthouse()).environment.benchmarkIndex;
  const slowdownOf = (phone) => (index / PHONES[phone]).toFixed(2);
  for (const phone of Object.keys(PHONES)) {
    const slowdown = slowdownOf(phone);
    for (let run = 0; run < RUNS; ++run) {
      const report = await lighthouse(slowdown);
      sample(`${phone}_slowdown`, slowdown);
      sample(`${phone}_performance`, report.categories.performance.score);
      for (const [audit, key] of Object.entries(TIMES)) {
        sample(`${phone}_${key}_ms`, report.audits[audit].numericValue.toFixed(0));
      }
      sampleLongestTask(phone, report);
      // The other categories do not depend on the phone's speed.
      if (phone !== 'mid') continue;
      for (const [category, key] of Object.entries(CATEGORIES)) {
        sample(key, report.categories[category].score);
      }
      const findings = report.categories.accessibility.auditRefs
        .map((ref) => report.audits[ref.id])
        .filter((audit) => audit.scoreDisplayMode === 'binary' && audit.score === 0 &&
                           !THE_DESIGN_S_OWN.has(audit.id));
      for (const audit of findings) console.error(`Lighthouse, accessibility: ${audit.title}`);
      sample('accessibility_findings', findings.length);
    }
  }
  // The low-tier phone again with Chromium slowing the page's own work, not simulating it: what
  // a tap would wait for, without the simulation's guesses.
  const slowdown = slowdownOf('low');
  for (let run = 0; run < RUNS; ++run) {
    const report = await lighthouse(slowdown, 'devtools');
    sample('low_real_tbt_ms', report.audits['total-blocking-time'].numericValue.toFixed(0));
    // Before the first paint the longest is Chromium's own, committing the navigation.
    const painted = report.audits['first-contentful-paint'].numericValue;
    sampleLongestTask('low_real', report, (task) => task.startTime + task.duration > painted);
  }
  const folder = await mkdtemp(path.join(os.tmpdir(), 'one-line-'));
  await writeFile(path.join(folder, 'index.html'), ONE_LINE);
  const oneLine = await startServeWeb(folder);
  try {
    for (let run = 0; run < RUNS; ++run) {
      const report = await lighthouse(slowdown, 'simulate', oneLine.url);
      sample('one_line_tbt_ms', report.audits['total-blocking-time'].numericValue.toFixed(0));
    }
  } finally {
    oneLine.close();
    await rm(folder, { recursive: true });
  }
} finally {
  server.close();
}
