// Settings and feedback in the browser: the settings page's changes survive a reload, a turn is
// heard through Web Audio and felt through navigator.vibrate, and neither once turned off.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, freshGame, launch, tapCell, tapElement, waitForLevel, waitForState} from './harness.mjs';

// Counts the sounds started and the vibrations asked for, in window.heard and window.felt.
function countFeedback() {
  window.heard = 0;
  window.felt = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.heard += 1;
    return start.apply(this, args);
  };
  Object.defineProperty(navigator, 'vibrate', {configurable: true, value: (ms) => (window.felt.push(ms), true)});
}

async function turnOnce(page) {
  const before = (await dump(page)).board.playerMovesNumber;
  await tapCell(page, 0, 0);
  await waitForState(page, 'the turn', (s) => s.board.playerMovesNumber === before + 1 && s.board.playerCanMove);
}

describe('settings and feedback', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  test('the settings page changes settings that a reload keeps', async () => {
    const {context, page} = await freshGame(run);
    await tapElement(page, 'Canvas/MenuButton');
    await waitForState(page, 'the menu', (s) => s.menuOpen);
    await tapElement(page, 'Canvas/MenuPanel/SettingsButton');
    await page.waitForFunction(() => window.quorvel.element('Canvas/Settings/MarksRow'));
    await tapElement(page, 'Canvas/Settings/MarksRow');
    await waitForState(page, 'the marks stored', (s) => s.store['Quorvel.Settings.ColorMarks'] === 1);
    await tapElement(page, 'Canvas/Settings/SoundRow');
    await waitForState(page, 'the sound stored', (s) => s.store['Quorvel.Settings.Sound'] === 0);
    await page.reload();
    const state = await waitForLevel(page);
    assert.equal(state.store['Quorvel.Settings.ColorMarks'], 1);
    assert.equal(state.store['Quorvel.Settings.Sound'], 0);
    await context.close();
  });

  test('a turn is heard and felt while the settings are on, and not once they are off', async () => {
    const context = await run.phone();
    await context.addInitScript(countFeedback);
    const page = await context.newPage();
    await page.goto(run.site.url);
    await waitForLevel(page);
    await turnOnce(page);
    await page.waitForFunction(() => window.heard >= 1 && window.felt.length >= 1);
    assert.ok((await page.evaluate(() => window.felt))[0] > 0);
    await page.evaluate(() => {
      window.heard = 0;
      window.felt = [];
    });
    // Both off, as the settings page stores them; the game reads them at each turn.
    await page.evaluate(() => {
      const text = localStorage.getItem('quorvel-progress');
      const lines = text.trim().split('\n').filter((l) => !/Settings\.(Sound|Vibration)/.test(l) && !l.startsWith('end'));
      lines.push('i Quorvel.Settings.Sound 0', 'i Quorvel.Settings.Vibration 0');
      localStorage.setItem('quorvel-progress', lines.join('\n') + `\nend ${lines.length - 1}\n`);
    });
    await page.reload();
    await waitForLevel(page);
    await turnOnce(page);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.heard), 0);
    assert.deepEqual(await page.evaluate(() => window.felt), []);
    await context.close();
  });
});
