// The phone's back gesture (the browser's back) as the game's Escape: it closes the settings page,
// then the menu, and only then, on the play screen with nothing open, leaves the game.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, launch, listen, tapElement, waitForLevel, waitForState} from './harness.mjs';

const settingsOpen = (page) => page.evaluate(() => window.quorvel.element('Canvas/Settings/DoneButton') !== null);

describe('the back gesture', () => {
  let run;
  before(async () => {
    run = await launch();
  });
  after(async () => run && run.close());

  // A phone that was on another page before the game, with the game's menu open (a first touch).
  async function menuOverTheGame() {
    const context = await run.phone();
    const page = await context.newPage();
    const lines = listen(page);
    await page.goto('data:text/html,<title>before the game</title>');
    await page.goto(run.site.url);
    await waitForLevel(page);
    await tapElement(page, 'Canvas/MenuButton');
    await waitForState(page, 'the menu', (s) => s.menuOpen);
    return {context, page, lines};
  }

  test('closes the settings page, then the menu, then leaves the game for the page before it', async () => {
    const {context, page, lines} = await menuOverTheGame();
    await tapElement(page, 'Canvas/MenuPanel/SettingsButton');
    await page.waitForFunction(() => window.quorvel.element('Canvas/Settings/DoneButton') !== null);

    await page.goBack();
    await waitForState(page, 'the settings page closed, the menu still open', (s) => s.menuOpen);
    await page.waitForFunction(() => window.quorvel.element('Canvas/Settings/DoneButton') === null);
    assert.equal(await settingsOpen(page), false);
    assert.equal((await dump(page)).menuOpen, true, 'one back closes one page');

    await page.goBack();
    await waitForState(page, 'the menu closed', (s) => !s.menuOpen);
    assert.equal(page.url(), run.site.url, 'still in the game');

    await page.goBack();
    await page.waitForURL(/^data:/);
    assert.equal(await page.title(), 'before the game');
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
    await context.close();
  });

  test('the Escape key on the play screen still leaves a tab on the game: only a back goes back', async () => {
    const {context, page} = await menuOverTheGame();
    await page.keyboard.press('Escape');
    await waitForState(page, 'the menu closed', (s) => !s.menuOpen);
    await page.keyboard.press('Escape');  // the game quits, and a tab stays
    const {frames} = await dump(page);
    await waitForState(page, 'the game running on', (s) => s.frames > frames + 30);
    assert.equal(page.url(), run.site.url);
    await context.close();
  });
});
