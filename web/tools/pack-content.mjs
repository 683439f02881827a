// Packs the game's content folder into one file for the browser build, read by the page's own
// read-only file layer (platform/web/js/content_files.js) in place of emscripten's file system.
//
// The pack: one line of JSON, [[path, size], ...] with paths under /data, then a newline, then each
// file's bytes in that order. JSON files lose the whitespace between their tokens: the values are
// the same, and there is less to fetch and to parse. Their text inside strings is kept byte for byte.
import {readFileSync, readdirSync, statSync} from 'node:fs';
import {join, relative, sep} from 'node:path';

const MOUNT = '/data';

// Every file under the folder, by path, in name order.
export function filesUnder(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

const WHITESPACE = new Set([0x20, 0x09, 0x0a, 0x0d]);
const QUOTE = 0x22, BACKSLASH = 0x5c;

// JSON text without the whitespace outside its strings. A text that is not JSON keeps its faults,
// and the game refuses it as it would the original.
export function withoutWhitespace(bytes) {
  const out = Buffer.alloc(bytes.length);
  let size = 0, inString = false, escaped = false;
  for (const byte of bytes) {
    if (inString) {
      if (escaped) escaped = false;
      else if (byte === BACKSLASH) escaped = true;
      else if (byte === QUOTE) inString = false;
    } else if (WHITESPACE.has(byte)) {
      continue;
    } else if (byte === QUOTE) {
      inString = true;
    }
    out[size++] = byte;
  }
  return out.subarray(0, size);
}

export function packContent(contentDir) {
  const files = filesUnder(contentDir).map((path) => {
    const name = `${MOUNT}/${relative(contentDir, path).split(sep).join('/')}`;
    const bytes = readFileSync(path);
    return {name, bytes: name.endsWith('.json') ? withoutWhitespace(bytes) : bytes};
  });
  const index = JSON.stringify(files.map((f) => [f.name, f.bytes.length]));
  return Buffer.concat([Buffer.from(index + '\n'), ...files.map((f) => f.bytes)]);
}
