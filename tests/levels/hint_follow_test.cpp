// Hints on the shipped levels, played through the game session as a player would: pressing H and
// turning the marked square solves the first ten levels, from their starts and from positions off
// the way, in no more moves than the first hint said; the hint never repeats once followed; and a
// solve that took hints records no best and posts no score.
#include "engine/store.h"
#include "game/progress/game_status_storage.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "tests/json_test_io.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/level_facts.h"

namespace qv::test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLevelsFollowed = 10;
constexpr int kFramesForAHint = 120;  // the largest of these boards needs a few frames at most

class HintedGame {
public:
    HintedGame(MemoryStore& store, int level) {
        store.SetInt(GameStatusStorage::LastPlayedPuzzleKey, level);
        std::string error;
        auto scenes = LoadGameContent(kDataDir.string(), error);
        EXPECT_TRUE(scenes) << error;
        game = std::make_unique<GameSession>(std::move(*scenes), store, 1080, 1920);
        Seconds(0.7f);  // the main scene, the level, its entry animation
    }

    void Seconds(float s, const std::vector<InputEvent>& first = {}) {
        for (int k = 0; k < static_cast<int>(s * 60 + 0.5f); ++k)
            game->StepFrame(kFrame, k == 0 ? first : std::vector<InputEvent>{});
    }
    void Turn(int i, int j) {
        InputEvent e;
        e.kind = InputEvent::Kind::Cell;
        e.i = i;
        e.j = j;
        Seconds(0.5f, {e});
    }
    // Presses H and waits for the hint: [i, j, movesLeft], or nothing.
    std::optional<std::array<int, 3>> AskForHint() {
        InputEvent h;
        h.kind = InputEvent::Kind::Key;
        h.key = {Key::H};
        game->StepFrame(kFrame, {h});
        for (int k = 0; k < kFramesForAHint; ++k) {
            const auto hint = Dump()["hint"];
            if (!hint.is_null())
                return std::array<int, 3>{hint["square"][0].get<int>(), hint["square"][1].get<int>(),
                                          hint["movesLeft"].get<int>()};
            game->StepFrame(kFrame, {});
        }
        return std::nullopt;
    }
    // Follows hints to the end; returns the moves the first hint said, and counts the moves made.
    int FollowToTheEnd(int& moves) {
        int said = 0, left = 0;
        moves = 0;
        while (!Dump()["puzzleSolved"].get<bool>()) {
            const auto hint = AskForHint();
            if (!hint) {
                ADD_FAILURE() << "no hint after " << moves << " moves";
                return said;
            }
            if (said == 0) said = (*hint)[2];
            if (left != 0) {
                EXPECT_EQ((*hint)[2], left - 1) << "each hint followed leaves one move fewer";
            }
            left = (*hint)[2];
            Turn((*hint)[0], (*hint)[1]);
            ++moves;
            if (!Dump()["puzzleSolved"].get<bool>()) {
                EXPECT_TRUE(Dump()["hint"].is_null()) << "a hint followed does not show again";
            }
            if (moves > said) {
                ADD_FAILURE() << "more moves than the first hint said";
                return said;
            }
        }
        return said;
    }
    Json Dump() { return game->Dump(); }

    std::unique_ptr<GameSession> game;
};

TEST(Hints, FollowedFromTheStartSolveTheFirstLevelsInTheirPar) {
    const auto levels = ShippedLevels();
    ASSERT_GE(levels.size(), static_cast<std::size_t>(kLevelsFollowed));
    for (int k = 0; k < kLevelsFollowed; ++k) {
        SCOPED_TRACE(levels[static_cast<std::size_t>(k)].filename().string());
        MemoryStore store;
        HintedGame game(store, PuzzleLoadManager::MinLevelId + k);
        const int par = game.Dump()["par"].get<int>();
        int moves = 0;
        const int said = game.FollowToTheEnd(moves);
        EXPECT_EQ(said, par) << "these levels' par is proved, and so is the hint";
        EXPECT_EQ(moves, said);
        EXPECT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
    }
}

// Two turns of squares the way does not start with, then hints: a new way from there.
TEST(Hints, FollowedFromOffTheWaySolveTheFirstLevels) {
    const auto levels = ShippedLevels();
    for (int k = 0; k < kLevelsFollowed; ++k) {
        SCOPED_TRACE(levels[static_cast<std::size_t>(k)].filename().string());
        MemoryStore store;
        HintedGame game(store, PuzzleLoadManager::MinLevelId + k);
        const auto first = game.AskForHint();
        ASSERT_TRUE(first);
        const auto facts = editor::Measure(*editor::LevelSession::Open(levels[static_cast<std::size_t>(k)]), false);
        const auto squares = facts.start.TurnableSquares();
        for (const editor::Cell square : {squares.back(), squares.front()}) game.Turn(square.i, square.j);
        EXPECT_TRUE(game.Dump()["hint"].is_null()) << "a turn off the way takes the hint away";
        if (game.Dump()["puzzleSolved"].get<bool>()) continue;
        int moves = 0;
        const int said = game.FollowToTheEnd(moves);
        EXPECT_LE(moves, said);
        EXPECT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
    }
}

TEST(Hints, AHintedSolveRecordsNoBestAndPostsNoScore) {
    const auto levels = ShippedLevels();
    const int index = PuzzleLoadManager::MinLevelId + 4;
    const std::string best = std::string(GameStatusStorage::BestScoreKey) + std::to_string(index);
    const auto facts = editor::Measure(*editor::LevelSession::Open(levels[4]), true);
    ASSERT_TRUE(facts.solution && facts.solution->solved);
    for (const bool hinted : {false, true}) {
        SCOPED_TRACE(hinted ? "with hints" : "without");
        MemoryStore store;
        store.SetInt(GameStatusStorage::LoggedInGooglePlayKey, 1);  // signed in: a score would be posted
        HintedGame game(store, index);
        ASSERT_TRUE(game.Dump()["services"]["signedIn"].get<bool>());
        if (hinted) {
            int moves = 0;
            game.FollowToTheEnd(moves);
        } else {
            for (const editor::Cell square : facts.solution->moves) game.Turn(square.i, square.j);
        }
        ASSERT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
        game.Seconds(1.5f);
        const auto dump = game.Dump();
        const bool posted = dump["log"].dump().find("Update Score") != std::string::npos;
        EXPECT_EQ(posted, !hinted);
        EXPECT_EQ(store.GetInt(best), hinted ? 0 : static_cast<int>(facts.solution->moves.size()));
        EXPECT_EQ(store.GetInt(GameStatusStorage::LastFinishedPuzzleKey), index) << "the level counts as finished";
        EXPECT_EQ(dump["texts"]["PuzzleSolvedParText"]["text"], hinted ? "Solved with a hint" : "Perfect! Right on par");
    }
}

// Four turns of one square change nothing but the count: the same solve, four moves over par.
TEST(Par, TheSolvedScreenSaysHowTheSolveComparesWithIt) {
    const auto levels = ShippedLevels();
    const auto facts = editor::Measure(*editor::LevelSession::Open(levels[4]), true);
    ASSERT_TRUE(facts.solution && facts.solution->solved);
    MemoryStore store;
    HintedGame game(store, PuzzleLoadManager::MinLevelId + 4);
    const int par = game.Dump()["par"].get<int>();
    EXPECT_EQ(par, static_cast<int>(facts.solution->moves.size()));
    EXPECT_EQ(game.Dump()["texts"]["BestScoreText"]["text"], "Best: -   Par: " + std::to_string(par));
    const editor::Cell first = facts.solution->moves.front();
    for (int k = 0; k < 4; ++k) game.Turn(first.i, first.j);
    for (const editor::Cell square : facts.solution->moves) game.Turn(square.i, square.j);
    ASSERT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
    EXPECT_EQ(game.Dump()["texts"]["PuzzleSolvedParText"]["text"], std::to_string(par + 4) + " moves, 4 over par");
}

}  // namespace
}  // namespace qv::test
