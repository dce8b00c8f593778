// One browser of the engine MOKOPON_ENGINE names for all of a run's tests on that engine:
// starting one costs seconds of a core, a dozen times a run. Each test still opens contexts of
// its own: the engine's module (chromium.mjs, firefox.mjs) connects to the browser named in
// ADDRESS-FILE when MOKOPON_SHARED_BROWSER names it.
//
//   node shared_browser.mjs start ADDRESS-FILE   starts it, returns once it answers
//   node shared_browser.mjs stop ADDRESS-FILE    closes it
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { closeSync, existsSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { ENGINE } from './engines.mjs';

const [command, addressFile] = process.argv.slice(2);
const pidFile = `${addressFile}.pid`;
const logFile = `${addressFile}.log`;
const START_MS = 60000;
// A run that is stopped before its last test leaves no browser behind for long.
const LONGEST_RUN_MS = 45 * 60000;

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

async function stop() {
  const pid = existsSync(pidFile) ? Number(readFileSync(pidFile, 'utf8')) : 0;
  if (pid && alive(pid)) {
    process.kill(pid, 'SIGTERM');
    // Not this process's child: nothing tells it when that one is gone.
    for (const until = Date.now() + 20000; alive(pid);) {
      if (Date.now() > until) throw new Error(`the shared browser (${pid}) did not close`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  for (const file of [pidFile, addressFile, logFile]) rmSync(file, { force: true });
}

async function start() {
  await stop();  // what an interrupted run left
  // Detached, and holding none of ctest's pipes, so that this test ends while the browser lives;
  // it says when it answers.
  const log = openSync(logFile, 'w');
  const server = spawn(process.execPath, [fileURLToPath(import.meta.url), 'serve', addressFile],
                       { detached: true, stdio: ['ignore', log, log, 'ipc'] });
  closeSync(log);
  const timer = setTimeout(() => server.kill(), START_MS);
  const [said] = await Promise.race([once(server, 'message'), once(server, 'exit')]);
  clearTimeout(timer);
  if (said !== 'answering') {
    throw new Error(`the shared browser did not start: ${readFileSync(logFile, 'utf8')}`);
  }
  server.disconnect();
  server.unref();
  console.log(`shared browser at ${readFileSync(addressFile, 'utf8').trim()}`);
}

async function serve() {
  const { serve: launch } = await import(`./${ENGINE}.mjs`);
  const browser = await launch();
  const close = async () => {
    await browser.close();
    process.exit(0);
  };
  process.once('SIGTERM', close);
  setTimeout(close, LONGEST_RUN_MS);
  writeFileSync(pidFile, String(process.pid));
  writeFileSync(addressFile, browser.address);
  process.send('answering');
}

const commands = { start, stop, serve };
if (!commands[command]) {
  console.error(`usage: node ${process.argv[1]} start|stop ADDRESS-FILE`);
  process.exit(2);
}
await commands[command]();
