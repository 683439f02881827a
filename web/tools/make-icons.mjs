// Draws the game's icons (four dots of the Light skin, turning, on its background) as PNG files
// for the home screen, the browser tab and the manifest, and the same picture as SVG. The results
// are committed; run again after changing the design:  node web/tools/make-icons.mjs
// Needs Debian's zopfli, whose zopflipng packs the same pixels in a sixth fewer bytes than zlib.
import {execFileSync} from 'node:child_process';
import {copyFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {deflateSync} from 'node:zlib';

const OUT = join(dirname(fileURLToPath(import.meta.url)), '..', 'page', 'icons');
const BACKGROUND = [247, 253, 244];
// Red, Blue, Green, Yellow clockwise from the top left, as a turned square of the game shows them.
const DOTS = [
  {x: 0.3, y: 0.3, rgb: [255, 121, 107]},
  {x: 0.7, y: 0.3, rgb: [132, 217, 242]},
  {x: 0.7, y: 0.7, rgb: [167, 248, 169]},
  {x: 0.3, y: 0.7, rgb: [255, 234, 154]},
];
const DOT_RADIUS = 0.165;
const CORNER = 0.22;  // rounded corners of the plain icons; the system cuts the others to its shape

// How much of the unit-square point (u, v) each shape covers: 1 inside, 0 outside.
function insideRoundedSquare(u, v, r) {
  const qx = Math.max(Math.abs(u - 0.5) - (0.5 - r), 0), qy = Math.max(Math.abs(v - 0.5) - (0.5 - r), 0);
  return qx * qx + qy * qy <= r * r;
}

// The picture at point (u, v) of the unit square: [r, g, b, a]. A maskable icon keeps its picture
// inside the middle 80%, which every mask shape leaves; a square one fills its whole square.
function colourAt(u, v, {shape}) {
  const k = shape === 'maskable' ? 0.8 : 1;
  const x = (u - 0.5) / k + 0.5, y = (v - 0.5) / k + 0.5;
  if (shape === 'rounded' && !insideRoundedSquare(u, v, CORNER)) return [0, 0, 0, 0];
  for (const dot of DOTS) if ((x - dot.x) ** 2 + (y - dot.y) ** 2 <= DOT_RADIUS ** 2) return [...dot.rgb, 255];
  return [...BACKGROUND, 255];
}

// 3 x 3 samples a pixel, so edges come out smooth: 4 x 4 looks the same even magnified and gives
// each edge more shades, which make the icons larger.
function render(size, options) {
  const pixels = Buffer.alloc(size * size * 4);
  const n = 3;
  for (let py = 0; py < size; ++py)
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < n; ++sy)
        for (let sx = 0; sx < n; ++sx) {
          const c = colourAt((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, options);
          // Premultiplied, so a half-covered edge keeps its colour.
          for (let k = 0; k < 3; ++k) sum[k] += c[k] * c[3];
          sum[3] += c[3];
        }
      const at = (py * size + px) * 4;
      const alpha = sum[3] / (n * n);
      for (let k = 0; k < 3; ++k) pixels[at + k] = sum[3] ? Math.round(sum[k] / sum[3]) : 0;
      pixels[at + 3] = Math.round(alpha);
    }
  return pixels;
}

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
// The picture's colours as a palette, or null when it has more than a PNG palette holds. The
// icons have a few flat colours and their smoothed edges, so each pixel fits in one byte.
function palette(rgba) {
  const index = new Map();
  for (let at = 0; at < rgba.length; at += 4) {
    const colour = rgba.readUInt32BE(at);
    if (!index.has(colour)) index.set(colour, index.size);
    if (index.size > 256) return null;
  }
  return index;
}

function pngChunks(size, colourType, bytesPerPixel, pixels, extra) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, colourType, 0, 0, 0], 8);
  const stride = size * bytesPerPixel;
  const rows = Buffer.alloc(size * (stride + 1));
  for (let y = 0; y < size; ++y) pixels.copy(rows, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    ...extra,
    chunk('IDAT', deflateSync(rows, {level: 9})),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// The same pixels either way: indexed where the palette fits (a third of the bytes), else RGBA.
function png(size, rgba) {
  const index = palette(rgba);
  if (!index) return pngChunks(size, 6, 4, rgba, []);
  const colours = [...index.keys()];
  const plte = Buffer.alloc(colours.length * 3), alpha = Buffer.alloc(colours.length);
  colours.forEach((colour, k) => {
    plte.writeUIntBE(colour >>> 8, k * 3, 3);
    alpha[k] = colour & 0xff;
  });
  const pixels = Buffer.alloc(size * size);
  for (let k = 0; k < pixels.length; ++k) pixels[k] = index.get(rgba.readUInt32BE(k * 4));
  const opaque = alpha.every((a) => a === 255);
  return pngChunks(size, 3, 1, pixels, [chunk('PLTE', plte), ...(opaque ? [] : [chunk('tRNS', alpha)])]);
}

function svg() {
  const hex = (rgb) => '#' + rgb.map((c) => c.toString(16).padStart(2, '0')).join('');
  const dots = DOTS.map((d) => `<circle cx="${d.x * 100}" cy="${d.y * 100}" r="${DOT_RADIUS * 100}" fill="${hex(d.rgb)}"/>`);
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">` +
    `<rect width="100" height="100" rx="${CORNER * 100}" fill="${hex(BACKGROUND)}"/>${dots.join('')}</svg>\n`;
}

// Written, then packed again by zopflipng, which keeps every pixel (no lossy options) and tries
// the row filters zlib's single pass does not.
function writePng(name, size, options) {
  const path = join(OUT, name);
  writeFileSync(path, png(size, render(size, options)));
  execFileSync('zopflipng', ['-y', '-m', '--iterations=50', '--filters=0me', path, path], {stdio: 'ignore'});
}

for (const size of [32, 192, 512]) writePng(`icon-${size}.png`, size, {shape: 'rounded'});
// Apple's home screen rounds the corners itself and shows transparency as black.
writePng('icon-180.png', 180, {shape: 'square'});
writePng('icon-maskable-512.png', 512, {shape: 'maskable'});
writeFileSync(join(OUT, 'icon.svg'), svg());
// The native window's icon, found beside its fonts.
copyFileSync(join(OUT, 'icon-192.png'), join(OUT, '..', '..', '..', 'assets', 'icon.png'));
console.log(`icons written to ${OUT}`);
