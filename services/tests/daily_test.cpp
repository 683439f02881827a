// The daily puzzle on the server: the start it replays each day from is the game's own, a score
// for today replays and ranks, the board tells the par and how many met it, and a day not open is
// refused with why.
#include <gtest/gtest.h>

#include <chrono>

#include "game/daily/daily_rule.h"
#include "services/http/daily_board.h"
#include "services/levels/daily_levels.h"
#include "services/tests/color_grid.h"
#include "services/tests/service_fixture.h"
#include "tools/level_editor/level_facts.h"

namespace qv::services::test {
namespace {

using daily::DailyDate;

// Reads the clock at each call, so a test that both posts to and reads a day's board forms the id
// once and keeps it.
DailyDate Today() { return daily::DayOf(std::chrono::system_clock::now()); }

TEST(DailyPuzzle, TheServerStartsEachOf400DaysAsTheGameDoes) {
    // A fixed start makes each run check the same days: k = 0 to 399 runs from 2027-01-01 through
    // 2028-02-04, across a change of year.
    const DailyDate first = *daily::ParseDate("2027-01-01");
    for (int k = 0; k < 400; ++k) {
        const DailyDate day = first.Next(k);
        SCOPED_TRACE(daily::FormatDate(day));
        // Both sides grow from this one level, the game's by way of its text and the server's
        // directly, so anything lost in the text or dealt differently shows as unequal grids.
        const LevelFile level = daily::MakeDailyLevel(day);
        // The game: the level's text loaded and dealt by the board's own creation routine.
        const auto session = editor::LevelSession::FromText(daily::LevelText(level), "daily.json");
        ASSERT_TRUE(session);
        const editor::LevelFacts game = editor::Measure(*session, false);
        const LevelBoard server = BoardOfLevel(level, "daily");
        // Stops at the first day that differs, which the trace names, instead of repeating the
        // failure for the days after it.
        ASSERT_EQ(server.start, GridOf(game.start.moving, game.width, game.height));
        ASSERT_EQ(server.squares, GridOf(game.start.squares, game.width, game.height));
        EXPECT_EQ(game.leaderboard, daily::LeaderboardOf(day));
    }
}

TEST(DailyPuzzle, TheCatalogMakesTodayWithItsProvedParAndKeepsIt) {
    // One instant serves both lookups below, so they cannot disagree on whether the day is open.
    const auto now = std::chrono::system_clock::now();
    const std::string id = daily::LeaderboardOf(Today());
    const LeaderboardLookup found = TestLevels().ForScore(id, now);
    ASSERT_TRUE(found.level) << found.why;
    ASSERT_TRUE(found.level->par);
    EXPECT_EQ(*found.level->par, static_cast<int>(Solution(*found.level).size()));
    EXPECT_EQ(found.level->leaderboard, id);
    // Compares pointers, not contents: a board built a second time would fail here even if it were
    // equal.
    EXPECT_EQ(TestLevels().ForBoard(id, now).level, found.level) << "proved once, then kept";
    EXPECT_FALSE(TestLevels().Find(id)) << "a day is no level of the build list";
}

TEST(DailyPuzzle, CountsTheEntriesAtOrUnderAScoreInTheIndexAndByRanksAlone) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    ASSERT_TRUE(database) << why;
    RunningServer server(database->url());
    Storage& storage = server.storage();
    // Boards of every size around the doubling's steps (the count a storage without an index makes
    // from its ranks): 0, 1, 2, 3, 4, 5, 8, 9 and 17 at par, then 3 over it.
    int board = 0;
    for (const int atPar : {0, 1, 2, 3, 4, 5, 8, 9, 17}) {
        const std::string id = "count." + std::to_string(board++);
        // With atPar 2, players 0 and 1 score 6 and players 2, 3 and 4 score 9, 10 and 11, so the
        // count at or under 6 is 2.
        for (int k = 0; k < atPar + 3; ++k) {
            // A new player for each entry, its hash made distinct by board and k, since a second
            // score from one player would not add an entry.
            const PlayerId player = storage.AddPlayer("", "hash" + id + "." + std::to_string(k)).value();
            storage.Submit({player, "s", id, k < atPar ? 6 : 7 + k, "digest"});
        }
        EXPECT_EQ(storage.CountAtMost(id, 6), atPar) << id;
        // The qualified name bypasses virtual dispatch and runs the base class's count even when
        // the storage overrides it.
        EXPECT_EQ(storage.Storage::CountAtMost(id, 6), atPar) << id << ", by ranks alone";
    }
    // A board nobody has submitted to counts as 0, not as an error.
    EXPECT_EQ(storage.CountAtMost("count.none", 6), 0);
    EXPECT_EQ(storage.Storage::CountAtMost("count.none", 6), 0);
}

using DailyOnBoth = BothDatabases;

TEST_P(DailyOnBoth, ReplaysAndRanksTodaysScoresAndTellsThePar) {
    RunningServer server(database->url());
    const std::string id = daily::LeaderboardOf(Today());
    const std::shared_ptr<const LevelBoard> level = TestLevels().ForScore(id, std::chrono::system_clock::now()).level;
    ASSERT_TRUE(level);
    const Moves fewest = Solution(*level);
    const Player ann = server.NewPlayer("Ann"), bob = server.NewPlayer("Bob"), cy = server.NewPlayer("Cy");
    const int par = static_cast<int>(fewest.size());
    // Bob posts first and leads alone with par + 4; Ann's par then takes rank 1, and Cy's equal
    // score, reached later, ranks 2.
    EXPECT_EQ(server.PostScore(bob, id, LongerSolution(*level, 1), "b1").body,
              (Json{{"score", par + 4}, {"best", par + 4}, {"rank", 1}}));
    EXPECT_EQ(server.PostScore(ann, id, fewest, "a1").body, (Json{{"score", par}, {"best", par}, {"rank", 1}}));
    EXPECT_EQ(server.PostScore(cy, id, fewest, "c1").body, (Json{{"score", par}, {"best", par}, {"rank", 2}}));
    // One move short of the par, so it cannot solve the board; the replay must refuse it although
    // Cy already has a valid best.
    const Moves forged(fewest.begin(), fewest.end() - 1);
    EXPECT_EQ(server.PostScore(cy, id, forged, "c2").status, 422);

    // Only Ann fits in top=1; asking around Bob brings in the rest, so all three players are
    // listed and Bob comes last.
    const Answer board = server.Get("/v1/leaderboards/" + id + "?top=1&around=" + std::to_string(bob.id));
    ASSERT_EQ(board.status, 200) << board.body;
    EXPECT_EQ(board.body["par"], Json(par));
    // Ann and Cy met the par; Bob's par + 4 is left out, and so is the refused score.
    EXPECT_EQ(board.body["atPar"], Json(2));
    ASSERT_EQ(board.body["entries"].size(), 3u);
    EXPECT_EQ(board.body["entries"][0]["score"], Json(par)) << "the day's best";
    EXPECT_EQ(board.body["entries"][2]["rank"], Json(3)) << "Bob's own rank after the top";
    EXPECT_EQ(board.body["entries"][2]["player"], Json(bob.id));
    // A level's board says nothing of a par.
    EXPECT_FALSE(server.Get("/v1/leaderboards/test.small").body.contains("par"));
}

TEST_P(DailyOnBoth, RefusesADayNotBegunOrLongEndedWithWhy) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    // These moves need not solve anything: the error expected below is about the day, so the day
    // has to be judged before the moves.
    const Moves anyMoves{{0, 0}};
    struct Case {
        DailyDate day;
        // The HTTP statuses expected when posting a score and when reading the board: an ended day
        // refuses scores but its board stays readable.
        int score, board;
        const char* why;
    };
    // Two days ahead, because tomorrow may already have begun in time zones ahead; four days back,
    // because that day ended at least 72 hours ago, well past the 48.
    const Case cases[] = {
        {Today().Next(2), 422, 422, "has not begun anywhere on Earth"},
        {Today().Next(-4), 422, 200, "ended more than 48 hours ago"},
        {Today().Next(-400), 422, 200, "ended more than 48 hours ago"},
    };
    for (const Case& c : cases) {
        const std::string id = daily::LeaderboardOf(c.day);
        SCOPED_TRACE(id);
        const Answer score = server.PostScore(ann, id, anyMoves, "x" + id);
        EXPECT_EQ(score.status, c.score);
        EXPECT_NE(score.body["error"].get<std::string>().find(c.why), std::string::npos) << score.body;
        EXPECT_EQ(server.Get("/v1/leaderboards/" + id).status, c.board);
    }
    // Not a day at all: no board, whatever the id carries.
    for (const char* id : {"quorvel.daily.2027-02-30", "quorvel.daily.2027-01-05%27--", "quorvel.daily.2027-1-5"}) {
        // The ids fail in different ways: a date not in the calendar, trailing text after a valid
        // date, and a month and day without their leading zeros.
        EXPECT_EQ(server.PostScore(ann, id, anyMoves, std::string("y") + id).status, 422) << id;
        EXPECT_EQ(server.Get(std::string("/v1/leaderboards/") + id).status, 404) << id;
    }
}

// Runs each DailyOnBoth test once per database and ends its name with the database's, so a failure
// tells which one it was.
INSTANTIATE_TEST_SUITE_P(Databases, DailyOnBoth, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace qv::services::test
