// The face contract (tests/contract/face_contract.cpp) on the page's face in Chromium: the
// contract program (tests/web/contract) runs each case on its page loaded afresh, the page's
// desktop being one per page. The player's mouse and keys come as Chromium's trusted input over
// its DevTools protocol, as a player's would: a click at an element's centre, the other mouse
// button, a key held down (a second down without an up is a repeat), Shift+Tab, typing. Each
// screen scale is a run of its own, as on the other faces: 100 % runs every case, 150 % and
// 200 % the window places.
//
//   node contract_test.mjs CONTRACT-FOLDER
import { launchChromium } from './chromium.mjs';
import { serveSite } from './site_server.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error(`usage: node ${process.argv[1]} CONTRACT-FOLDER`);
  process.exit(2);
}
const SCALES = [1, 1.5, 2];
// Room for the main window at its designed size and not at twice it, and for the other beside it:
// the page fits the window shown first at the largest whole-number zoom, 1 here, so that its
// pixels are the designed ones.
const VIEWPORT = { width: 1024, height: 400 };
const CASE_MS = 60000;
const KEYS = ['Enter', 'Tab', 'Tab'];  // as vcl::input::Key counts them; the last with Shift

async function play(page, input) {
  switch (input.action) {
    case 'click':
      await page.mouse.click(input.x, input.y, { button: input.primary ? 'left' : 'right' });
      break;
    case 'key': {
      const shifted = input.key === 2;
      if (shifted) await page.keyboard.down('Shift');
      for (let i = 0; i <= input.repeats; ++i) await page.keyboard.down(KEYS[input.key]);
      await page.keyboard.up(KEYS[input.key]);
      if (shifted) await page.keyboard.up('Shift');
      break;
    }
    case 'type':
      await page.keyboard.type(input.text);
      break;
    case 'shot':  // the caret hidden, which blinks
      return (await page.screenshot({ clip: input.clip, caret: 'hide' })).toString('base64');
    default:
      throw new Error(`no input called ${input.action}`);
  }
}

// A page for the contract program, and a run of it with these arguments: its exit and what it
// printed. Each run loads the page anew, so that each has a desktop of its own.
async function programPage(context) {
  const page = await context.newPage();
  let finish = null;
  await page.exposeFunction('contractInput', (input) => play(page, input));
  await page.exposeFunction('contractFinished', (failed, output) => finish?.({ failed, output }));
  page.on('pageerror', (error) => finish?.({ failed: -1, output: `the page failed: ${error}` }));
  return {
    async run(args) {
      const finished = new Promise((resolve) => { finish = resolve; });
      let timer;
      const late = new Promise((resolve) => {
        timer = setTimeout(() => resolve({ failed: -1, output: `no end after ${CASE_MS} ms` }),
                           CASE_MS);
      });
      const query = args.map((arg) => `arg=${encodeURIComponent(arg)}`).join('&');
      await page.goto(`${site.url}?${query}`);
      const result = await Promise.race([finished, late]);
      clearTimeout(timer);
      finish = null;
      return result;
    },
  };
}

// The cases the program runs at the page's scale, by their full names.
function listed(output) {
  const cases = [];
  let suite = '';
  for (const line of output.split('\n')) {
    if (/^\S+\.$/.test(line)) suite = line;
    else if (/^ {2}\S/.test(line)) cases.push(suite + line.trim().split(/\s+/)[0]);
  }
  return cases;
}

const site = await serveSite(folder);
const browser = await launchChromium();
const failures = [];
let passes = 0;
try {
  for (const scale of SCALES) {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: scale });
    try {
      const program = await programPage(context);
      const list = await program.run(['--gtest_list_tests']);
      const cases = listed(list.output);
      if (list.failed !== 0 || cases.length === 0) {
        throw new Error(`no cases listed at ${scale * 100} %: ${list.output}`);
      }
      for (const name of cases) {
        const started = Date.now();
        const { failed, output } = await program.run([`--gtest_filter=${name}`]);
        const took = `${Date.now() - started} ms`;
        if (failed === 0 && output.includes('[  PASSED  ] 1 test')) {
          ++passes;
          console.log(`${name} at ${scale * 100} %: passed (${took})`);
        } else {
          failures.push(`${name.split('/').pop()} at ${scale * 100} %`);
          console.error(`${name} at ${scale * 100} %: FAILED (${took})\n${output}\n`);
        }
      }
    } finally {
      await context.close();
    }
  }
} finally {
  await browser.close();
  await site.close();
}
console.log(`${passes} passed, ${failures.length} failed`);
// Last, for a reader of the last line (scripts/fault-sweep).
if (failures.length) console.log(`failed: ${failures.join(', ')}`);
process.exit(failures.length === 0 && passes > 0 ? 0 : 1);
