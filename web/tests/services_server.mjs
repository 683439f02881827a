// The game services server for the browser tests: the release (or debug) build's quorvel-services
// on a free loopback port, with an SQLite file of its own in a folder of its own.
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {createInterface} from 'node:readline';
import {fileURLToPath} from 'node:url';

import {launch} from './harness.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

function servicesBinary() {
  const candidates = [process.env.QUORVEL_SERVICES_BINARY,
                      join(ROOT, 'build', 'presets-release', 'services', 'quorvel-services'),
                      join(ROOT, 'build', 'presets-debug', 'services', 'quorvel-services')];
  const found = candidates.find((path) => path && existsSync(path));
  if (!found) throw new Error('no quorvel-services built: build the release preset first');
  return found;
}

// The server on a free loopback port, with an SQLite file of its own; answers once it listens.
export function startServices(folder) {
  const child = spawn(servicesBinary(), ['--listen', '127.0.0.1:0', '--content', join(ROOT, 'data'),
                                         '--db', `sqlite:${join(folder, 'services.sqlite')}`],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((done, fail) => {
    child.once('exit', (code) => fail(new Error(`quorvel-services exited with ${code}`)));
    createInterface({input: child.stdout}).once('line', (line) => {
      const port = /^listening on 127\.0\.0\.1:(\d+)$/.exec(line);
      if (!port) return fail(new Error(`quorvel-services said: ${line}`));
      done({url: `http://127.0.0.1:${port[1]}`, stop: () => child.kill('SIGTERM'), folder});
    });
  });
}

// The server in a folder of its own and the phone's browser beside it: {run, services}.
export async function startOnline() {
  const services = await startServices(mkdtempSync(join(tmpdir(), 'quorvel-services-')));
  try {
    return {run: await launch(), services};
  } catch (error) {
    stopOnline({services});
    throw error;
  }
}

export async function stopOnline({run, services}) {
  if (run) await run.close();
  if (services) {
    services.stop();
    rmSync(services.folder, {recursive: true, force: true});
  }
}
