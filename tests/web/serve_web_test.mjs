// scripts/serve-web serves the site as a static host should for a quick first visit: each text
// file compressed in the best coding the browser accepts, byte for byte the file once decoded;
// files whose names carry the build's name kept for a year, every other file checked with the
// server each time, and answered "not modified" when unchanged.
import { readdir, readFile } from 'node:fs/promises';
import { request } from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { startServeWeb } from './serve_web.mjs';

const TEXT = /\.(html|js|wasm|webmanifest|txt)$/;
const NAMED = /\.[0-9a-f]{16}\./;
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.woff2': 'font/woff2',
                '.png': 'image/png', '.txt': 'text/plain' };
const DECODE = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };
// What a browser says it accepts, and the coding a text file must then come in.
const ACCEPTS = [
  { header: 'gzip, deflate, br, zstd', coding: 'br' },
  { header: 'gzip, deflate', coding: 'gzip' },
  { header: 'br;q=0, gzip', coding: 'gzip' },
  { header: null, coding: undefined },
];

const folder = process.argv[2];
const failures = [];
const server = await startServeWeb(folder);

function get(file, headers) {
  return new Promise((resolve, reject) => {
    request(new URL(file, server.url), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode,
                                         headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

// The body as sent, once decoded; null when its coding is unknown or the body is not in it.
function decode(headers, body) {
  const coding = headers['content-encoding'];
  try {
    return coding ? DECODE[coding]?.(body) ?? null : body;
  } catch {
    return null;
  }
}

try {
  const files = (await readdir(folder, { recursive: true, withFileTypes: true }))
    .filter((entry) => entry.isFile() && !/\.(br|gz)$/.test(entry.name))
    .map((entry) => path.relative(folder, path.join(entry.parentPath ?? entry.path, entry.name)));
  for (const file of files) {
    const original = await readFile(path.join(folder, file));
    const named = NAMED.test(file);
    for (const { header, coding } of ACCEPTS) {
      const expected = TEXT.test(file) ? coding : undefined;
      const { status, headers, body } =
        await get(file, header === null ? {} : { 'Accept-Encoding': header });
      const decoded = decode(headers, body);
      const problems = [
        status !== 200 && `status ${status}`,
        headers['content-encoding'] !== expected &&
          `coding ${headers['content-encoding']}, not ${expected}`,
        !decoded?.equals(original) && 'a body that is not the file',
        !headers['content-type']?.startsWith(TYPES[path.extname(file)]) &&
          `type ${headers['content-type']}`,
        (named ? !/max-age=31536000\b.*immutable/.test(headers['cache-control'])
          : headers['cache-control'] !== 'no-cache') &&
          `Cache-Control "${headers['cache-control']}"`,
        headers.vary !== 'Accept-Encoding' && `Vary "${headers.vary}"`,
      ].filter(Boolean);
      if (problems.length) {
        failures.push(`${file} asked for with Accept-Encoding ${header}: ${problems.join(', ')}`);
      }
    }
  }

  // The page, checked again by a browser that has it: not modified, no body; and the address
  // of the site's folder serves the page.
  const page = await get('index.html', {});
  const again = await get('index.html', { 'If-Modified-Since': page.headers['last-modified'] });
  if (again.status !== 304 || again.body.length !== 0) {
    failures.push(`the page checked again answered ${again.status} with ${again.body.length} ` +
                  'bytes, not 304 and none');
  }
  const folderPage = await get('./', { 'Accept-Encoding': 'br' });
  if (!decode(folderPage.headers, folderPage.body)
    ?.equals(await readFile(path.join(folder, 'index.html')))) {
    failures.push('the site\'s own address did not serve its page');
  }
} finally {
  server.close();
}

if (failures.length) {
  console.error(`web_serve: ${failures.join('\n')}`);
  process.exit(1);
}
console.log('web_serve: passed');
