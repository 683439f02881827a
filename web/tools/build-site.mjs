// Assembles the browser build: copies the page's files beside the game's build output, packs the
// content (pack-content.mjs) and writes the service worker with the list of every file to keep
// offline and a cache name made from their contents, so each build that changes anything is a new
// version. Files that did not change are not rewritten. The manifest and the page's style sheet
// are served without their layout, and with QUORVEL_TERSER set to a terser command, the page's
// scripts minified: their comments and names are half their weight. Each file that compresses is
// also kept as FILE.gz, made by zopfli (gzip as every browser takes it, 5% smaller than gzip -9
// makes it), and as FILE.br, brotli at its best (a tenth smaller again, and every browser that
// runs WebAssembly takes it); serve.mjs sends them in place of compressing.
//
//   [QUORVEL_TERSER=terser] node build-site.mjs PAGE_DIR SITE_DIR CONTENT_DIR
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {existsSync, mkdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync} from 'node:fs';
import {dirname, extname, join, relative, sep} from 'node:path';
import {brotliCompressSync, brotliDecompressSync, constants as zlib, gunzipSync} from 'node:zlib';
import {filesUnder, packContent} from './pack-content.mjs';

// The game's code, and the solver worker's, which the page fetches once the game shows.
const CODE_FILES = ['quorvel.js', 'quorvel.wasm', 'quorvel-solver.js', 'quorvel-solver.wasm'];
const CONTENT_PACK = 'quorvel.data';
const GAME_FILES = [...CODE_FILES, CONTENT_PACK];
const WORKER = 'sw.js';
// Compressed already: gzip would only add bytes.
const PACKED = new Set(['.png', '.woff2']);
// How each packed copy beside a file is named, made and read back.
const PACKINGS = [
  {ending: '.gz', pack: zopfli, unpack: gunzipSync},
  {ending: '.br', pack: brotli, unpack: brotliDecompressSync},
];

function writeIfChanged(path, bytes) {
  if (existsSync(path) && readFileSync(path).equals(Buffer.from(bytes))) return;
  mkdirSync(dirname(path), {recursive: true});
  writeFileSync(path, bytes);
}

// FILE.gz and FILE.br beside each file of `files`, each made again only when it no longer holds
// that file. Kept no older than their file, which is how serve.mjs knows they are current; one
// whose file has gone is removed.
function writePacked(siteDir, files) {
  for (const file of files) {
    const path = join(siteDir, file);
    const bytes = readFileSync(path);
    for (const {ending, pack, unpack} of PACKINGS) {
      const packed = path + ending;
      if (existsSync(packed) && unpack(readFileSync(packed)).equals(bytes)) {
        // Dates hold whole milliseconds: rounded up, so the copy is never older than its file.
        const {mtimeMs} = statSync(path);
        const at = new Date(Math.ceil(mtimeMs));
        if (statSync(packed).mtimeMs < mtimeMs) utimesSync(packed, at, at);
        continue;
      }
      writeFileSync(packed, pack(path, bytes));
    }
  }
  for (const path of filesUnder(siteDir))
    for (const {ending} of PACKINGS)
      if (path.endsWith(ending) && !existsSync(path.slice(0, -ending.length))) rmSync(path);
}

// Debian's zopfli (scripts/setup.sh installs it), with the iterations past which it finds almost
// nothing more.
function zopfli(path) {
  try {
    return execFileSync('zopfli', ['--i15', '-c', path], {maxBuffer: 1 << 30});
  } catch (error) {
    throw new Error(error.code === 'ENOENT' ? 'zopfli is not installed: scripts/setup.sh installs it'
                                            : `zopfli could not pack ${path}: ${error.message}`);
  }
}

// Node's own brotli at its highest quality and widest window, told the size to come.
function brotli(path, bytes) {
  return brotliCompressSync(bytes, {params: {
    [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY,
    [zlib.BROTLI_PARAM_LGWIN]: zlib.BROTLI_MAX_WINDOW_BITS,
    [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  }});
}

// The page and the glue run in browsers that run WebAssembly, all of which know ES2015; the
// scripts use neither `this` nor `arguments` in a function expression, so those may be arrows.
const TERSER_OPTIONS = ['--ecma', '2015', '--compress', 'passes=3,pure_getters=true,unsafe_arrows=true', '--mangle'];

// The page's style sheet without its comments, indentation and the spaces around its punctuation.
function compactStyle(html) {
  return html.replace(/<style>([^]*?)<\/style>/, (whole, css) => {
    const compact = css.replace(/\/\*[^]*?\*\//g, '').replace(/\s*([{};,])\s*/g, '$1').replace(/:\s+/g, ':');
    return `<style>${compact.trim()}</style>`;
  });
}

// A file as the site serves it: scripts minified (with a terser command), the manifest without
// its layout, the page's style sheet compacted.
function served(file, bytes) {
  const terser = process.env.QUORVEL_TERSER;
  if (file.endsWith('.js') && terser) return execFileSync(terser, ['--toplevel', ...TERSER_OPTIONS], {input: bytes});
  if (file.endsWith('.webmanifest')) return JSON.stringify(JSON.parse(bytes.toString('utf8')));
  if (file.endsWith('.html')) return compactStyle(bytes.toString('utf8'));
  return bytes;
}

function main([pageDir, siteDir, contentDir]) {
  if (!pageDir || !siteDir || !contentDir) throw new Error('usage: node build-site.mjs PAGE_DIR SITE_DIR CONTENT_DIR');
  for (const file of CODE_FILES)
    if (!existsSync(join(siteDir, file))) throw new Error(`${join(siteDir, file)} is missing: build quorvel_web and quorvel_solver_worker first`);
  writeIfChanged(join(siteDir, CONTENT_PACK), packContent(contentDir));

  const pageFiles = filesUnder(pageDir).map((path) => relative(pageDir, path).split(sep).join('/'));
  for (const file of pageFiles)
    if (file !== WORKER) writeIfChanged(join(siteDir, file), served(file, readFileSync(join(pageDir, file))));

  const kept = [...pageFiles.filter((file) => file !== WORKER), ...GAME_FILES].sort();
  const hash = createHash('sha256');
  for (const file of kept) hash.update(file).update('\0').update(readFileSync(join(siteDir, file)));
  const version = hash.digest('hex').slice(0, 16);
  const worker = readFileSync(join(pageDir, WORKER), 'utf8')
    .replace('__QUORVEL_VERSION__', version)
    .replace('__QUORVEL_FILES__', JSON.stringify(['./', ...kept]));
  writeIfChanged(join(siteDir, WORKER), served(WORKER, Buffer.from(worker)));
  writePacked(siteDir, [...kept, WORKER].filter((file) => !PACKED.has(extname(file))));
  console.log(`site ${siteDir}: ${kept.length} files, version ${version}`);
}

try {
  main(process.argv.slice(2));
} catch (error) {
  console.error(`build-site: ${error.message}`);
  process.exit(1);
}
