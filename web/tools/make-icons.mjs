// Draws the game's icons (four dots of the Light skin, turning, on its background) as PNG files
// for the home screen, the browser tab and the manifest, and the same picture as SVG. The results
// are committed; run again after changing the design:  node web/tools/make-icons.mjs
import {writeFileSync} from 'node:fs';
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

// 4 x 4 samples a pixel, so edges come out smooth.
function render(size, options) {
  const pixels = Buffer.alloc(size * size * 4);
  const n = 4;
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
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8-bit RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, {level: 9})),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function svg() {
  const hex = (rgb) => '#' + rgb.map((c) => c.toString(16).padStart(2, '0')).join('');
  const dots = DOTS.map((d) => `<circle cx="${d.x * 100}" cy="${d.y * 100}" r="${DOT_RADIUS * 100}" fill="${hex(d.rgb)}"/>`);
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">` +
    `<rect width="100" height="100" rx="${CORNER * 100}" fill="${hex(BACKGROUND)}"/>${dots.join('')}</svg>\n`;
}

for (const size of [32, 192, 512]) writeFileSync(join(OUT, `icon-${size}.png`), png(size, render(size, {shape: 'rounded'})));
// Apple's home screen rounds the corners itself and shows transparency as black.
writeFileSync(join(OUT, 'icon-180.png'), png(180, render(180, {shape: 'square'})));
writeFileSync(join(OUT, 'icon-maskable-512.png'), png(512, render(512, {shape: 'maskable'})));
writeFileSync(join(OUT, 'icon.svg'), svg());
console.log(`icons written to ${OUT}`);
