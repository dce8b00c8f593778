// Starts scripts/serve-web on a free port for one test and answers its address once it says it
// is serving.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SERVE_WEB = path.resolve(fileURLToPath(import.meta.url), '../../../scripts/serve-web');

export function startServeWeb(folder) {
  const server = spawn(SERVE_WEB, [folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.on('exit', (code) => reject(new Error(`serve-web stopped (${code}): ${said}`)));
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const address = /http:\/\/127\.0\.0\.1:\d+\//.exec(said)?.[0];
      if (address) {
        server.removeAllListeners('exit');
        resolve({ url: address, close: () => server.kill() });
      }
    });
  });
}
