// The content pack of the browser build (tools/pack-content.mjs): JSON loses only the whitespace
// between tokens, and the pack holds every content file, each where its index says.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join, relative, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {describe, test} from 'node:test';

import {filesUnder, packContent, withoutWhitespace} from '../tools/pack-content.mjs';

const CONTENT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'data');

// The pack read as the page reads it (platform/web/js/content_files.js).
function unpack(pack) {
  const line = pack.indexOf(10);
  const files = new Map();
  let at = line + 1;
  for (const [path, size] of JSON.parse(pack.subarray(0, line).toString('utf8'))) {
    files.set(path, pack.subarray(at, at + size));
    at += size;
  }
  assert.equal(at, pack.length, 'nothing after the last file');
  return files;
}

describe('content pack', () => {
  test('JSON keeps its strings byte for byte and loses the whitespace between tokens', () => {
    const cases = [
      ['{ "a" : [ 1 ,\n\t2 ] }\r\n', '{"a":[1,2]}'],
      ['"two  spaces\\tand a tab"', '"two  spaces\\tand a tab"'],
      ['[ "an escaped \\" quote " , "a backslash \\\\" , 3 ]', '["an escaped \\" quote ","a backslash \\\\",3]'],
      ['{"text": "◯ ▲ é"}', '{"text":"◯ ▲ é"}'],
      // Not JSON, and not made JSON: a string left open keeps what follows it.
      ['[ "open , 1 ]', '["open , 1 ]'],
    ];
    for (const [text, want] of cases) assert.equal(withoutWhitespace(Buffer.from(text)).toString(), want, text);
  });

  test('holds every content file, its JSON the same values as the file', () => {
    const files = unpack(packContent(CONTENT));
    const paths = filesUnder(CONTENT);
    assert.equal(files.size, paths.length);
    for (const path of paths) {
      const name = `/data/${relative(CONTENT, path).split(sep).join('/')}`;
      assert.ok(files.has(name), `${name} is packed`);
      const original = readFileSync(path);
      if (name.endsWith('.json'))
        assert.deepEqual(JSON.parse(files.get(name).toString('utf8')), JSON.parse(original.toString('utf8')), name);
      else
        assert.ok(files.get(name).equals(original), name);
    }
  });
});
