// A player's name may hold any character. The page's fonts are cut down to the game's own letters,
// and a phone may have no font for a script at all: such a character is drawn as the missing-glyph
// box, never left out. Drawn as the game draws its texts, in the page's own font family.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {freshGame, launch} from './harness.mjs';

const FAMILY = '"Quorvel Sans", "DejaVu Sans", "Verdana", sans-serif';  // platform/web/js/canvas.js

describe('characters the fonts lack', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('leave a visible mark where no font of the machine has them', async () => {
    const {context, page} = await freshGame(run);
    // A Han letter, a Hangul syllable, a private-use character and an unassigned one: no font of a
    // bare Debian machine draws them.
    const ink = await page.evaluate(async ([family, texts]) => {
      await document.fonts.ready;
      return texts.map((text) => {
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = 100;
        const ctx = canvas.getContext('2d');
        ctx.font = `60px ${family}`;
        ctx.fillText(text, 10, 70);
        const data = ctx.getImageData(0, 0, 100, 100).data;
        let count = 0;
        for (let i = 3; i < data.length; i += 4) if (data[i] > 0) ++count;
        return count;
      });
    }, [FAMILY, ['\u6F22', '\uAC00', '\uE000', '\u0378']]);
    for (const count of ink) assert.ok(count > 100, `inked pixels: ${ink}`);
    await context.close();
  });
});
