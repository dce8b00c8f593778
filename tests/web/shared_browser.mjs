// One browser for all of a run's tests on an engine: starting Chromium costs about three seconds
// of a core, a dozen times a run. Each test still opens contexts of its own, and the engine's
// module (chromium.mjs) connects to the browser named in ADDRESS-FILE when
// MOKOPON_SHARED_BROWSER names it.
//
//   node shared_browser.mjs start ENGINE ADDRESS-FILE   starts it, returns once it answers
//   node shared_browser.mjs stop ENGINE ADDRESS-FILE    closes it
import { spawn } from 'node:child_process';
import { closeSync, existsSync, openSync, readFileSync, renameSync, rmSync, writeFileSync }
  from 'node:fs';
import { fileURLToPath } from 'node:url';

const [command, engine, addressFile] = process.argv.slice(2);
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
    for (const until = Date.now() + 20000; alive(pid);) {
      if (Date.now() > until) throw new Error(`the shared ${engine} (${pid}) did not close`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  for (const file of [pidFile, addressFile, logFile]) rmSync(file, { force: true });
}

async function start() {
  await stop();  // what an interrupted run left
  // Detached, and holding none of ctest's pipes, so that this test ends while the browser lives.
  const log = openSync(logFile, 'w');
  const server = spawn(process.execPath, [fileURLToPath(import.meta.url), 'serve', engine,
                                          addressFile],
                       { detached: true, stdio: ['ignore', log, log] });
  closeSync(log);
  const exited = new Promise((resolve) => server.once('exit', resolve));
  for (const until = Date.now() + START_MS; !existsSync(addressFile);) {
    if (server.exitCode !== null || Date.now() > until) {
      if (server.exitCode === null) server.kill();
      await exited;
      throw new Error(`the shared ${engine} did not start: ${readFileSync(logFile, 'utf8')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  server.unref();
  console.log(`shared ${engine} at ${readFileSync(addressFile, 'utf8').trim()}`);
}

async function serve() {
  const { serve: launch } = await import(`./${engine}.mjs`);
  const browser = await launch();
  const close = async () => {
    await browser.close();
    process.exit(0);
  };
  process.once('SIGTERM', close);
  setTimeout(close, LONGEST_RUN_MS);
  writeFileSync(pidFile, String(process.pid));
  // Written whole under another name first: a test never reads half an address.
  writeFileSync(`${addressFile}.new`, browser.address);
  renameSync(`${addressFile}.new`, addressFile);
}

const commands = { start, stop, serve };
if (!commands[command]) {
  console.error(`usage: node ${process.argv[1]} start|stop ENGINE ADDRESS-FILE`);
  process.exit(2);
}
await commands[command]();
