// The player's progress in localStorage: an unreadable value is set aside, never over an earlier
// one, and the game starts fresh; a browser that refuses storage still plays, and says so once.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {launch, listen, waitForLevel} from './harness.mjs';

const KEY = 'quorvel-progress';

describe('stored progress', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('an unreadable value is set aside under a new key each time and the game starts fresh', async () => {
    const context = await run.phone();
    const page = await context.newPage();
    const lines = listen(page);
    await page.goto(run.site.url);
    await waitForLevel(page);
    const unreadable = [
      'not the store at all',
      'quorvel-store 1\ni Quorvel.LastPlayedPuzzle three\nend 1\n',  // not a number
      'quorvel-store 1\ni Quorvel.LastPlayedPuzzle 4\n',              // cut short: no end record
    ];
    for (const [n, value] of unreadable.entries()) {
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [KEY, value]);
      await page.reload();
      const state = await waitForLevel(page);
      assert.equal(state.level, 3, 'a fresh start is on the first level');
      const aside = await page.evaluate((key) => localStorage.getItem(key), `${KEY}.unreadable-${n + 1}`);
      assert.equal(aside, value, 'kept as it was');
      // The fresh progress is stored again, readable.
      const stored = await page.evaluate((key) => localStorage.getItem(key), KEY);
      assert.match(stored, /^quorvel-store 1\n/);
    }
    const said = lines.filter((l) => l.includes('could not be read'));
    assert.equal(said.length, unreadable.length, lines.join('\n'));
    assert.match(said[0], /quorvel-progress\.unreadable-1/);
    await context.close();
  });

  test('a browser that refuses storage still plays, with one line saying progress is not kept', async () => {
    const context = await run.phone();
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        configurable: true,
        get() {
          throw new DOMException('storage is off for this site', 'SecurityError');
        },
      });
    });
    const page = await context.newPage();
    const lines = listen(page);
    await page.goto(run.site.url);
    const state = await waitForLevel(page);
    assert.equal(state.level, 3);
    assert.equal(state.store['Quorvel.LastPlayedPuzzle'], 3, 'kept in memory');
    const said = lines.filter((l) => l.includes('could not be saved'));
    assert.equal(said.length, 1, lines.join('\n'));
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
    await context.close();
  });
});
