// Serves a built site on 127.0.0.1 for one test or measurement, counting what each file sent.
// A test's own script (before_page.mjs) goes into every page served, before the page's own
// scripts; `stop()` then `start()` take the server off the network and back on at the same
// address, as a player's connection drops.
//
// The test's script comes inline, after the page's Content Security Policy, and is let in by its
// own hash added to the policy's script-src, as the page's own scripts are. WebKitGTK's driver
// has no script to run before a page's own (Chromium's and Firefox's have), so the server is the
// one way that serves every engine alike; the policy stays enforced and hash-only, so anything
// a test injects later is still refused (content_policy_test.mjs), and only this one script,
// byte for byte, is added to what the shipped page allows.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.bmp': 'image/bmp',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

const POLICY = /(<meta http-equiv="Content-Security-Policy" content="[^"]*script-src )([^"]*">)/i;

// The page with the test's script in it, and its hash in the page's policy.
export function withTestScript(page, script) {
  const hash = createHash('sha256').update(script, 'utf8').digest('base64');
  const element = `<script>${script}</script>`;
  if (!POLICY.test(page)) return page.replace(/<head>/i, `<head>${element}`);
  return page.replace(POLICY, (_, before, after) => `${before}'sha256-${hash}' ${after}${element}`);
}

// `bitsPerSecond` sends each file no faster, as a slow connection would, on every engine alike
// (only Chromium's driver can slow the browser's own network).
export async function serveSite(folder, { before = '', bitsPerSecond = 0 } = {}) {
  const sent = new Map();  // path -> bytes
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    // A folder's address serves its page, as static hosts do: the site may sit in a sub-path.
    const asked = decodeURIComponent(url.pathname.slice(1));
    const relative = asked === '' || asked.endsWith('/') ? `${asked}index.html` : asked;
    const file = path.resolve(folder, relative);
    if (!file.startsWith(path.resolve(folder) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      if (before && path.extname(file) === '.html') {
        body = Buffer.from(withTestScript(body.toString('utf8'), before));
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      sent.set(relative, (sent.get(relative) ?? 0) + body.length);
      if (!bitsPerSecond) {
        response.end(body);
        return;
      }
      const TICK_MS = 50;
      const chunk = Math.max(1, Math.round(bitsPerSecond / 8 * TICK_MS / 1000));
      for (let at = 0; at < body.length && !response.destroyed; at += chunk) {
        response.write(body.subarray(at, at + chunk));
        await new Promise((resolve) => setTimeout(resolve, TICK_MS));
      }
      response.end();
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  const stop = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    sent,
    stop,
    start: () => new Promise((resolve) => server.listen(port, '127.0.0.1', resolve)),
    close: () => (server.listening ? stop() : Promise.resolve()),
  };
}
