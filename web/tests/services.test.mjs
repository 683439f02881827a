// The game on a phone, online: the page given a quorvel-services on loopback (another origin)
// signs in by itself, its solve lands on the server's board, and the leaderboard screen shows that
// board.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, listen, solve, tapCell, tapElement, waitForLevel, waitForState} from './harness.mjs';
import {startOnline, stopOnline} from './services_server.mjs';

async function turn(page, i, j) {
  const before = (await dump(page)).board.playerMovesNumber;
  await tapCell(page, i, j);
  await waitForState(page, `the turn of square (${i}, ${j})`,
                     (s) => s.board.playerMovesNumber === before + 1 && s.board.playerCanMove);
}

describe('playing online', () => {
  let run, services;
  before(async () => {
    ({run, services} = await startOnline());
  });
  after(() => stopOnline({run, services}));

  test('a level solved in the page is on the server\'s board and on the leaderboard screen', async () => {
    const context = await run.phone();
    const page = await context.newPage();
    const lines = listen(page);
    try {
      await page.goto(`${run.site.url}?services=${encodeURIComponent(services.url)}`);
      await waitForLevel(page);
      // Given a server, the first visit signs in by itself.
      const signedIn = await waitForState(page, 'signed in on the server', (s) => s.services.signedIn);
      assert.equal(signedIn.services.server, services.url);
      assert.equal(signedIn.store['Quorvel.Services.Token'], '********', 'the token never shows');
      const player = signedIn.store['Quorvel.Services.Player'];

      // A player just made is asked for a name, in a real field a phone's keyboard types into.
      const asked = await waitForState(page, 'the name page', (s) => s.namePage !== null);
      assert.equal(asked.namePage.field, `Player ${player}`);
      const field = page.locator('input[aria-label="Your name"]');
      await field.tap();
      // A selection replaced whole, as a phone's select-all and typing do, is the player's edit.
      await field.evaluate((input) => new Promise((done) => {
        input.select();
        setTimeout(done, 0);  // the select event has run
      }));
      await page.keyboard.type('Bo');
      await waitForState(page, 'the selection replaced', (s) => s.namePage && s.namePage.field === 'Bo');
      await field.fill('');
      await waitForState(page, 'the default deleted', (s) => s.namePage && s.namePage.field === '');
      await field.pressSequentially('Ann L\u00e9e');
      await waitForState(page, 'the name typed', (s) => s.namePage && s.namePage.field === 'Ann L\u00e9e');
      await page.keyboard.press('Enter');
      await waitForState(page, 'the name kept',
                         (s) => s.namePage === null && s.store['Quorvel.Services.Name'] === 'Ann L\u00e9e');
      assert.equal(await field.count(), 0, 'the field goes with the page');

      // The menu's Sign in button signs out and in again; the status line names the server.
      const name = services.url.replace('http://', '');
      await tapElement(page, 'Canvas/MenuButton');
      await waitForState(page, 'the menu', (s) => s.menuOpen);
      await tapElement(page, 'Canvas/MenuPanel/LeaderboardLogButton');
      const signedOut = await waitForState(page, 'signed out', (s) => !s.services.signedIn);
      assert.equal(signedOut.texts.SNSStatusLive.text, `${name}: logged out`);
      await page.waitForTimeout(600);  // a button takes one press each half second
      await tapElement(page, 'Canvas/MenuPanel/LeaderboardLogButton');
      const back = await waitForState(page, 'signed in again',
                                      (s) => s.services.signedIn && s.texts.SNSStatusLive.text === `${name}: logged in`);
      assert.equal(back.store['Quorvel.Services.Player'], player, 'the same player');

      await page.keyboard.press('Escape');
      await waitForState(page, 'the menu closed', (s) => !s.menuOpen && s.board.playerCanMove);
      const moves = solve((await dump(page)).board);
      for (const [i, j] of moves) await turn(page, i, j);
      const solved = await waitForState(page, 'the score taken', (s) => s.puzzleSolved && s.log.includes('Update Score Success'));
      assert.equal(solved.services.unsentScores, 0);

      const answer = await fetch(`${services.url}/v1/leaderboards/quorvel.level.001?top=10`);
      const board = await answer.json();
      assert.deepEqual(board.entries.map((e) => [String(e.player), e.score]), [[player, moves.length]]);

      // The address stays with the page: opened again without it, the game is still online.
      await page.goto(run.site.url);
      await waitForLevel(page);
      await tapElement(page, 'Canvas/MenuButton');
      await waitForState(page, 'the menu', (s) => s.menuOpen && s.services.signedIn);
      await tapElement(page, 'Canvas/MenuPanel/LeaderboardShareButton');
      const ownRow = (l) => l.startsWith('1. ') && l.endsWith(` ${moves.length} (you)`);
      const shown = await waitForState(page, 'the server\'s board on screen',
                                       (s) => s.services.leaderboardLines.some(ownRow));
      assert.equal(shown.services.leaderboardShown, 'quorvel.level.001');
      // The token is in the page's own storage, and nowhere on the console.
      const kept = await page.evaluate(() => window.localStorage.getItem('quorvel-progress'));
      const token = /Quorvel\.Services\.Token ([0-9a-f]{64})/.exec(kept);
      assert.ok(token, 'the token is kept');
      assert.ok(!lines.some((line) => line.includes(token[1])), lines.join('\n'));
    } finally {
      await context.close();
    }
  });
});
