// The page's Content Security Policy, enforced: the game loads and plays with nothing refused,
// and whatever is injected into it later, script or style, from the page or from elsewhere, is
// refused and never runs.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { runTest } from './run_test.mjs';
import { Failure, until } from './player.mjs';

const ELSEWHERE = 'http://127.0.0.2:9';
// Each run in the page; each must be refused under the directive named.
const INJECTED = [
  { what: 'an inline script', directive: 'script-src-elem', run: () => {
    const script = document.createElement('script');
    script.textContent = 'window.ran = true;';
    document.body.append(script);
  } },
  { what: 'a script from elsewhere', directive: 'script-src-elem', run: (elsewhere) => {
    const script = document.createElement('script');
    script.src = `${elsewhere}/script.js`;
    document.body.append(script);
  } },
  // Later, from the page's own event loop: code the test evaluates itself may evaluate strings.
  { what: 'a string evaluated', directive: 'script-src', run: () => setTimeout(() => {
    try {
      eval('window.ran = true;');  // eslint-disable-line no-eval
    } catch {
      // refused
    }
  }) },
  { what: 'an inline event handler', directive: 'script-src-attr', run: () => {
    const button = document.createElement('button');
    button.setAttribute('onclick', 'window.ran = true;');
    document.body.append(button);
    button.click();
  } },
  { what: 'an inline style', directive: 'style-src-elem', run: () => {
    const style = document.createElement('style');
    style.textContent = 'body { display: none; }';
    document.head.append(style);
  } },
  { what: 'a picture from elsewhere', directive: 'img-src', run: (elsewhere) => {
    new Image().src = `${elsewhere}/picture.png`;
  } },
  { what: 'a request elsewhere', directive: 'connect-src', run: (elsewhere) => {
    fetch(elsewhere).catch(() => {});
  } },
];

function watchViolations() {
  window.violations = [];
  document.addEventListener('securitypolicyviolation', (event) => window.violations.push(
    { directive: event.effectiveDirective, blocked: event.blockedURI,
      disposition: event.disposition }));
}

// A policy's directives, each as its tokens.
const directives = (policy) => policy.split(';').map((part) => part.trim().split(/\s+/));

runTest('web_content_policy', async (player, page) => {
  // The test's own script is let in by its hash, added to the shipped policy (site_server.mjs):
  // the policy the page runs under must be the shipped one with that one hash more.
  const shipped = directives((await readFile(path.join(process.argv[2], 'index.html'), 'utf8'))
    .match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1]);
  const served = directives(await page.evaluate(() =>
    document.querySelector('meta[http-equiv="Content-Security-Policy"]').content));
  const added = served.flat().filter((token) => !shipped.flat().includes(token));
  const dropped = shipped.flat().filter((token) => !served.flat().includes(token));
  if (served.length !== shipped.length || dropped.length || added.length !== 1 ||
      !/^'sha256-[A-Za-z0-9+/]+=*'$/.test(added[0]) ||
      !served.find(([name]) => name === 'script-src').includes(added[0])) {
    throw new Failure(`the page ran under ${JSON.stringify(served)}, not the shipped policy ` +
                      `with the test's own script's hash: added ${added}, dropped ${dropped}`);
  }

  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  await player.press(play, 'スタート');
  await page.evaluate(() => document.fonts.ready.then(() => true));
  const atStart = await page.evaluate(() => window.violations);
  if (atStart.length) {
    throw new Failure(`the game's own page was refused ${JSON.stringify(atStart)}`);
  }

  const failures = [];
  for (const { what, directive, run } of INJECTED) {
    await page.evaluate(() => { window.violations = []; window.ran = false; });
    await page.evaluate(run, ELSEWHERE);
    const refused = await until(page, () => window.violations.length > 0 && window.violations,
                                undefined, 5000) ?? [];
    const ran = await page.evaluate(() => window.ran);
    if (ran || !refused.some((v) => v.directive === directive && v.disposition === 'enforce')) {
      failures.push(`${what} ${ran ? 'ran' : 'was not refused'}: the page reported ` +
                    `${JSON.stringify(refused)}, not a refusal under ${directive}`);
    }
  }
  if (failures.length) throw new Failure(failures.join('\n'));
}, { before: [[watchViolations]] });
