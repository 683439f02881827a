// The level in play comes back where it was left: a game ended and started again on the same
// store resumes its board, moves, redo list and hint, and a kept level that no longer fits its
// level file is dropped for a fresh start.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/game_status_storage.h"
#include "game/progress/kept_play.h"
#include "session/services_records.h"
#include "tests/e2e/game_fixture.h"
#include "tests/json_test_io.h"

namespace qv::test {
namespace {

class Resume : public GameTest {
protected:
    static constexpr const char* kKey = GameStatusStorage::KeptPlayKey;

    Json Board() {
        auto board = Dump()["board"];
        board.erase("playerCanMove");  // the entry animation may still play
        return board;
    }
    void Key(qv::Key key, bool shift = false) {
        Frames(1, {KeyEvent(key, shift)});
        Seconds(0.5f);
    }
    std::vector<std::string> Log() {
        const Json dump = Dump();  // kept: the loop walks a part of it
        std::vector<std::string> lines;
        for (const Json& line : dump["log"]) lines.push_back(line.get<std::string>());
        return lines;
    }
};

TEST_F(Resume, ARestartComesBackOnTheSameBoardWithItsMovesRedoAndCount) {
    const std::vector<std::string> levels{"two_squares.json"};
    ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
    Cell(0, 0);
    Cell(1, 0);
    Cell(1, 0);
    Cell(0, 0);
    Key(qv::Key::Z);  // undo one, so that the redo list is kept too
    const auto before = Board();
    ASSERT_EQ(before["playerMovesNumber"], 3);
    ASSERT_EQ(before["redoList"].size(), 1u);

    ASSERT_NO_FATAL_FAILURE(StartSettled(levels));
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(Text("CurrentMovesText"), "Moves: 3");
    EXPECT_EQ(Alpha("UndoButtonText"), 1) << "undo is offered at once";
    EXPECT_TRUE(Log().empty());

    Key(qv::Key::Y);  // the redo made before the restart
    EXPECT_EQ(Board()["movesList"], ParsedJson("[[0,0],[1,0],[1,0],[0,0]]"));
    Key(qv::Key::Z);
    Key(qv::Key::Z);
    EXPECT_EQ(Board()["playerMovesNumber"], 2);
}

// The kept moves are the whole solve: the best and the solution kept for the server count the
// moves made before the restart.
TEST_F(Resume, ASolveFinishedAfterARestartKeepsEveryMoveForTheServer) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 3; ++k) Cell(0, 0);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Cell(0, 0, 0);
    ASSERT_TRUE(Dump()["puzzleSolved"].get<bool>());
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#3"), 4);
    const auto kept = ServicesRecords(store).Solution("level-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->score, 4);
    EXPECT_EQ(kept->moves.size(), 4u);
    EXPECT_EQ(store.GetString(kKey), "") << "a solved level starts afresh next time";

    Seconds(1.5f);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Board()["playerMovesNumber"], 0);
}

TEST_F(Resume, AHintTakenBeforeTheRestartStillMakesTheSolveNoScore) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Cell(0, 0);
    Frames(1, {KeyEvent(qv::Key::H)});
    Seconds(0.5f);
    ASSERT_FALSE(Dump()["hint"].is_null()) << "the hint shows";
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 3; ++k) Cell(0, 0);
    ASSERT_TRUE(Dump()["puzzleSolved"].get<bool>());
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#3"), 0) << "no best from a hinted solve";
    EXPECT_EQ(Text("PuzzleSolvedParText"), "Solved with a hint");
}

TEST_F(Resume, AResetIsKeptAsTheFreshStart) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Cell(0, 0);
    Key(qv::Key::R);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Board()["playerMovesNumber"], 0);
    EXPECT_EQ(Board()["redoList"].size(), 0u);
}

// What the store holds when the game starts on level 3 (first.json), and whether the game says
// why it starts that level afresh.
struct KeptCase {
    const char* name;
    std::string kept;
    bool logged;
    const char* why = "";
};

class KeptDropped : public Resume, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptDropped, StartsTheLevelAfreshAndDropsTheKeptPlay) {
    store.SetString(kKey, GetParam().kept);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Board()["playerMovesNumber"], 0);
    EXPECT_EQ(Board()["movesList"].size(), 0u);
    EXPECT_EQ(Text("CurrentMovesText"), "Moves: 0");
    EXPECT_EQ(store.GetString(kKey), "");
    const auto log = Log();
    if (GetParam().logged) {
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(GetParam().why), std::string::npos) << log[0];
    } else {
        EXPECT_TRUE(log.empty());
    }
}

std::string Kept(int level, const std::string& start, std::vector<board::Cell> made = {{0, 0}}) {
    KeptPlay play;
    play.level = level;
    play.start = start;
    play.made = std::move(made);
    return WriteKeptPlay(play);
}

// first.json starts solved: green, red, yellow, blue column by column from the bottom; its square
// dots the same.
const std::string kFirstStart = "2x2/dacb/dacb";

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptDropped,
    ::testing::Values(KeptCase{"RemadeLevel", Kept(3, "2x2/dabc/dacb"), true, "changed"},
                      KeptCase{"Unreadable", "play1 3 " + kFirstStart + " 0,0; - 0", true, "cannot be read"},
                      KeptCase{"FromAnotherBuild", "play9 3 " + kFirstStart + " - - 0", true, "cannot be read"},
                      KeptCase{"MoveOffTheBoard", Kept(3, kFirstStart, {{0, 0}, {1, 1}}), true, "do not fit"},
                      KeptCase{"EndsSolved", Kept(3, kFirstStart, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}), true, "do not fit"},
                      KeptCase{"AnotherLevel", Kept(4, kFirstStart), false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Resume, AStoreWithoutAKeptPlayStartsAsBeforeAndKeepsNothingUntilAMove) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 3);
    store.SetInt("Quorvel.BestScore.Puzzle#3", 6);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Board()["playerMovesNumber"], 0);
    EXPECT_EQ(Text("BestScoreText"), "Best: 6");
    EXPECT_FALSE(store.HasKey(kKey)) << "an old store gains no key by being read";
    Cell(0, 0);
    EXPECT_EQ(store.GetString(kKey), "play1 3 " + kFirstStart + " 0,0 - 0");
}

}  // namespace
}  // namespace qv::test
