// The page's Content Security Policy, enforced: the game loads and plays with nothing refused,
// and whatever is injected into it later, script or style, from the page or from elsewhere, is
// refused and never runs.
import { runTest } from './run_test.mjs';
import { Failure } from './player.mjs';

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

runTest('web_content_policy', async (player, page) => {
  const play = await player.awaitWindow('目指せ40点!!', 5000, 'opening the page');
  await player.press(play, 'スタート');
  await page.evaluate(() => document.fonts.ready);
  const atStart = await page.evaluate(() => window.violations);
  if (atStart.length) {
    throw new Failure(`the game's own page was refused ${JSON.stringify(atStart)}`);
  }

  const failures = [];
  for (const { what, directive, run } of INJECTED) {
    await page.evaluate(() => { window.violations = []; window.ran = false; });
    await page.evaluate(run, ELSEWHERE);
    const refused = await page.waitForFunction(() => window.violations.length > 0, null,
                                               { timeout: 5000 })
      .then(() => page.evaluate(() => window.violations), () => []);
    const ran = await page.evaluate(() => window.ran);
    if (ran || !refused.some((v) => v.directive === directive && v.disposition === 'enforce')) {
      failures.push(`${what} ${ran ? 'ran' : 'was not refused'}: the page reported ` +
                    `${JSON.stringify(refused)}, not a refusal under ${directive}`);
    }
  }
  if (failures.length) throw new Failure(failures.join('\n'));
}, {}, (page) => page.addInitScript(watchViolations));
