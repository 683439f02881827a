// A level's best stays with the start it was made on: stores of earlier builds, whose bests were
// kept by build index alone, against a level (par 4, proved) that may have had another start.
#include <algorithm>

#include "game/progress/game_status_storage.h"
#include "game/progress/level_pars.h"
#include "game/screen/level_list_rule.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kBest = "Quorvel.BestScore.Puzzle#3";
constexpr const char* kBoard = "Quorvel.BestScore.Board#3";
constexpr const char* kStart = "Quorvel.BestScore.Start#3";

class Records : public GameTest {
protected:
    const std::vector<std::string> levels{"with_par.json", "first.json"};

    std::vector<std::string> DroppedLines() {
        std::vector<std::string> lines;
        for (const std::string& line : game->world().log().lines())
            if (line.find("is dropped") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

TEST_F(Records, AnOldBestUnderTheProvedParIsDroppedNotShownNorReported) {
    store.SetInt(kBest, 3);  // as an earlier build of the level, with a shorter start, left it
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
    EXPECT_EQ(Text("BestScoreText"), "Best: -   Par: 4");
    EXPECT_EQ(store.GetInt(kBest), 0);
    EXPECT_EQ(DroppedLines(), std::vector<std::string>{
                                  "The best of 3 moves kept for level 1 is dropped: it is under the level's proved par of 4, "
                                  "so of an earlier start"});
    const auto& lines = game->world().log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Update Score Success"), 0) << "nothing sent for the new start";
    EXPECT_EQ(store.GetString("Quorvel.Services.Best.level-par"), "");
    // Solved now, the best is the new start's, with what the start is known by beside it.
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    ASSERT_EQ(Dump()["puzzleSolved"], true);
    EXPECT_EQ(store.GetInt(kBest), 4);
    EXPECT_EQ(store.GetString(kBoard), "level-par");
    EXPECT_FALSE(store.GetString(kStart).empty());
    // And the next run knows it for this start's: the start kept is the one it loaded with, not
    // the solved board.
    ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
    EXPECT_EQ(Text("BestScoreText"), "Best: 4   Par: 4");
    EXPECT_TRUE(DroppedLines().empty());
}

TEST_F(Records, AnOldBestThatMayBeOfThisStartIsKeptAndTiedToIt) {
    store.SetInt(kBest, 6);
    ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
    EXPECT_EQ(Text("BestScoreText"), "Best: 6   Par: 4");
    EXPECT_EQ(store.GetString(kBoard), "level-par");
    const std::string start = store.GetString(kStart);
    EXPECT_FALSE(start.empty());
    EXPECT_TRUE(DroppedLines().empty());
    // The next run reads it as this start's without a word.
    ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
    EXPECT_EQ(Text("BestScoreText"), "Best: 6   Par: 4");
    EXPECT_EQ(store.GetString(kStart), start);
    EXPECT_TRUE(DroppedLines().empty());
}

TEST_F(Records, ABestTiedToAnotherStartIsDroppedOnceWhateverItsCount) {
    struct Case {
        const char* board;
        const char* start;
        const char* why;
    };
    for (const Case& c : {Case{"level-par-old", "", "it was made on leaderboard level-par-old, the level is now level-par"},
                          Case{"level-par", "2x2 RBGY", "the level's start has changed since"}}) {
        store.SetInt(kBest, 9);
        store.SetString(kBoard, c.board);
        store.SetString(kStart, c.start);
        ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
        EXPECT_EQ(Text("BestScoreText"), "Best: -   Par: 4") << c.board;
        EXPECT_EQ(DroppedLines(), std::vector<std::string>{std::string("The best of 9 moves kept for level 1 is dropped: ") + c.why});
        EXPECT_EQ(store.GetInt(kBest), 0);
        ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
        EXPECT_TRUE(DroppedLines().empty()) << "said once";
    }
}

TEST_F(Records, TheLevelListShowsNoBestOfAnotherStartAndWritesNothing) {
    LevelPars::SetSource([](int index) -> std::optional<LevelPar> {
        if (index == 3) return LevelPar{4, true, "level-par"};
        if (index == 4) return LevelPar{2, false, "first"};
        return std::nullopt;
    });
    store.SetInt(kBest, 3);  // under the proved par
    store.SetInt("Quorvel.BestScore.Puzzle#4", 1);  // under a par not proved: may be this start's
    store.SetInt("Quorvel.BestScore.Puzzle#5", 7);
    store.SetString("Quorvel.BestScore.Board#5", "another");  // of another leaderboard, unknown now
    GameStatusStorage::Binding binding(store);
    const StoreEntries before = store.entries();
    const std::vector<LevelStanding> standings = ReadLevelStandings(5, 3);
    ASSERT_EQ(standings.size(), 3u);
    EXPECT_EQ(standings[0].best, 0);
    EXPECT_EQ(standings[1].best, 1);
    EXPECT_EQ(standings[2].best, 7) << "a level whose leaderboard the list does not know keeps its best";
    EXPECT_EQ(store.entries(), before);
    LevelPars::SetSource(nullptr);
}

}  // namespace
}  // namespace qv::test
