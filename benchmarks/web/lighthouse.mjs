// Lighthouse's default mobile run (a mid-range phone on a slow 4G link, simulated) against the
// site as scripts/serve-web serves it, in Debian's Chromium, headless; prints "key value" samples
// for bench_report: each category's score, first and largest contentful paint, total blocking
// time, the accessibility findings besides colour contrast (the design's own colours), and the
// machine's benchmark index, which the simulated phone's speed follows.
//   node benchmarks/web/lighthouse.mjs SITE-FOLDER
import { execFile } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { startServeWeb } from '../../tests/web/serve_web.mjs';
import { CHROMIUM } from '../../tests/web/chromium.mjs';

const RUNS = 3;
const LIGHTHOUSE = path.resolve(fileURLToPath(import.meta.url), '../node_modules/.bin/lighthouse');
const CATEGORIES = { performance: 'performance', accessibility: 'accessibility',
                     'best-practices': 'best_practices', seo: 'seo' };
const TIMES = { 'first-contentful-paint': 'fcp', 'largest-contentful-paint': 'lcp',
                'total-blocking-time': 'tbt' };
const THE_DESIGN_S_OWN = new Set(['color-contrast']);

const server = await startServeWeb(process.argv[2]);
const sample = (key, value) => console.log(`web_lighthouse_${key} ${value}`);
try {
  for (let run = 0; run < RUNS; ++run) {
    // As root, Chromium's sandbox cannot start.
    const { stdout } = await promisify(execFile)(LIGHTHOUSE, [
      server.url, '--output=json', '--quiet',
      '--chrome-flags=--headless=new --no-sandbox --disable-gpu',
    ], { env: { ...process.env, CHROME_PATH: CHROMIUM }, maxBuffer: 256 << 20 });
    const report = JSON.parse(stdout);
    if (report.runtimeError) throw new Error(`Lighthouse: ${report.runtimeError.message}`);
    for (const [category, key] of Object.entries(CATEGORIES)) {
      sample(key, report.categories[category].score);
    }
    for (const [audit, key] of Object.entries(TIMES)) {
      sample(`${key}_ms`, report.audits[audit].numericValue.toFixed(0));
    }
    const findings = report.categories.accessibility.auditRefs
      .map((ref) => report.audits[ref.id])
      .filter((audit) => audit.scoreDisplayMode === 'binary' && audit.score === 0 &&
                         !THE_DESIGN_S_OWN.has(audit.id));
    for (const audit of findings) console.error(`Lighthouse, accessibility: ${audit.title}`);
    sample('accessibility_findings', findings.length);
    // How fast Lighthouse found this machine: its slow phone is this machine slowed four times.
    sample('benchmark_index', report.environment.benchmarkIndex.toFixed(0));
  }
} finally {
  server.close();
}
