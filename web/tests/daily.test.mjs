// The daily puzzle on a phone whose network is down: solved there, its best is kept, and once the
// server can be reached and the player signs in, the game sends it and the day's board on the
// server has it.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {dump, listen, solve, tapElement, turn, waitForLevel, waitForState} from './harness.mjs';
import {startOnline, stopOnline} from './services_server.mjs';

// The server takes today from its own clock, and takes a day's scores until two days after it
// ends; the page's clock is held at noon of the server's today as the test starts, so that the
// game and the server name the same day even when the test runs across midnight.
const serversToday = () => new Date().toISOString().slice(0, 10);

describe('the daily puzzle online', () => {
  let run, services;
  before(async () => {
    ({run, services} = await startOnline());
  });
  after(() => stopOnline({run, services}));

  test('the daily puzzle solved offline is on the daily board once online', async () => {
    const day = serversToday();
    const leaderboard = `quorvel.daily.${day}`;
    const context = await run.phone();
    await context.clock.setFixedTime(new Date(`${day}T12:00:00Z`));
    const down = (route) => route.abort('internetdisconnected');
    await context.route(`${services.url}/**`, down);
    const page = await context.newPage();
    const lines = listen(page);
    try {
      await page.goto(`${run.site.url}?services=${encodeURIComponent(services.url)}`);
      await waitForLevel(page);

      await tapElement(page, 'Canvas/MenuButton');
      await waitForState(page, 'the menu', (s) => s.menuOpen);
      await tapElement(page, 'Canvas/MenuPanel/DailyButton');
      const daily = await waitForState(page, "the day's board",
                                       (s) => s.texts.PuzzleTitle.text === 'Daily' && s.board.playerCanMove && s.par > 0);
      const moves = solve(daily.board);
      assert.equal(moves.length, daily.par, 'the par is the fewest moves');
      for (const [i, j] of moves) await turn(page, i, j);
      const solved = await waitForState(page, 'the day solved', (s) => s.puzzleSolved);
      assert.equal(solved.store[`Quorvel.Daily.Best.${day}`], moves.length);
      assert.equal(solved.services.signedIn, false, 'the server was out of reach');
      assert.ok(solved.services.unsentScores >= 1, 'the best waits to be sent');

      // The network back. The failed sign-in left signing in to the player: the menu's Sign in
      // on the next visit signs in and sends what was kept.
      await context.unroute(`${services.url}/**`, down);
      await page.goto(run.site.url);
      await waitForLevel(page);
      await tapElement(page, 'Canvas/MenuButton');
      await waitForState(page, 'the menu', (s) => s.menuOpen);
      await tapElement(page, 'Canvas/MenuPanel/LeaderboardLogButton');
      const sent = await waitForState(page, 'the best sent',
                                      (s) => s.services.signedIn && s.services.unsentScores === 0, 20000);
      const player = sent.store['Quorvel.Services.Player'];

      const answer = await fetch(`${services.url}/v1/leaderboards/${leaderboard}?top=10`);
      assert.equal(answer.status, 200);
      const board = await answer.json();
      assert.deepEqual(board.entries.map((e) => [String(e.player), e.score]), [[player, moves.length]]);
      assert.equal(board.par, daily.par, "the server's par is the game's");
      assert.equal(board.atPar, 1);
      assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
    } finally {
      await context.close();
    }
  });
});
