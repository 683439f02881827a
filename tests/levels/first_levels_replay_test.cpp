// The first shipped levels played to the end through the game's headless runner, as a player
// would: the fewest moves the solver finds, touch by touch, then a tap on to the next level; and
// the last level, however many there are, played the same way on to the end page.
#include "engine/store.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "tests/json_test_io.h"
#include "tests/levels/independent_shuffle.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/solver.h"

namespace qv::test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLevelsPlayed = 5;

class Replay {
public:
    explicit Replay(MemoryStore& store) {
        std::string error;
        auto scenes = LoadGameContent(kDataDir.string(), error);
        EXPECT_TRUE(scenes) << error;
        game = std::make_unique<GameSession>(std::move(*scenes), store, 1080, 1920);
    }

    void Seconds(float s, const std::vector<InputEvent>& first = {}) {
        for (int k = 0; k < static_cast<int>(s * 60 + 0.5f); ++k)
            game->StepFrame(kFrame, k == 0 ? first : std::vector<InputEvent>{});
    }
    void Turn(editor::Cell square) {
        InputEvent e;
        e.kind = InputEvent::Kind::Cell;
        e.i = square.i;
        e.j = square.j;
        Seconds(0.5f, {e});
    }
    void TapAway() {
        InputEvent touch;
        touch.kind = InputEvent::Kind::Touch;
        touch.x = 100;
        touch.y = 700;
        InputEvent release;
        release.kind = InputEvent::Kind::Release;
        Seconds(kFrame, {touch});
        Seconds(kFrame, {release});
    }
    Json Dump() { return game->Dump(); }

    std::unique_ptr<GameSession> game;
};

TEST(FirstLevels, ArePlayedToTheEndOneAfterAnother) {
    const auto levels = ShippedLevels();
    ASSERT_GE(levels.size(), static_cast<std::size_t>(kLevelsPlayed));
    MemoryStore store;
    Replay replay(store);
    replay.Seconds(0.7f);  // the main scene, the first level, its entry animation
    for (int k = 0; k < kLevelsPlayed; ++k) {
        const int index = PuzzleLoadManager::MinLevelId + k;
        SCOPED_TRACE(levels[static_cast<std::size_t>(k)].filename().string());
        const auto facts = editor::Measure(*editor::LevelSession::Open(levels[static_cast<std::size_t>(k)]), true);
        ASSERT_TRUE(facts.solution && facts.solution->solved) << facts.solution->why;
        ASSERT_EQ(replay.Dump()["level"], index);
        const editor::BoardState start = ShuffledIndependently(facts.initial, facts.seed);
        ASSERT_EQ(replay.Dump()["board"]["moving"], DumpRows(start)) << "the game starts from the level's seed";
        ASSERT_EQ(DumpRows(facts.start), DumpRows(start)) << "the editor solved the start the game shows";
        for (editor::Cell square : facts.solution->moves) {
            EXPECT_EQ(replay.Dump()["puzzleSolved"], false) << "solved too early";
            replay.Turn(square);
        }
        EXPECT_EQ(replay.Dump()["puzzleSolved"], true);
        EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#" + std::to_string(index)),
                  static_cast<int>(facts.solution->moves.size()));
        EXPECT_EQ(store.GetInt("Quorvel.LastFinishedPuzzle"), index);
        replay.Seconds(1.2f);  // the solved screen takes taps after a second
        replay.TapAway();
        replay.Seconds(1.7f);  // the board fades out, the next level rises in
    }
    EXPECT_EQ(replay.Dump()["level"], PuzzleLoadManager::MinLevelId + kLevelsPlayed);
}

TEST(LastLevel, IsPlayedToTheEndPage) {
    const auto levels = ShippedLevels();
    const int last = PuzzleLoadManager::MinLevelId + static_cast<int>(levels.size()) - 1;
    MemoryStore store;
    store.SetInt("Quorvel.LastPlayedPuzzle", last);
    store.SetInt("Quorvel.LastFinishedPuzzle", last - 1);
    Replay replay(store);
    replay.Seconds(1.0f);  // the main scene, the level, its entry animation
    ASSERT_EQ(replay.Dump()["level"], last);
    const auto facts = editor::Measure(*editor::LevelSession::Open(levels.back()), false);
    // Any short way will do here: the curve's tests hold the par.
    solver::SolveBudget quick;
    quick.packedPositions = 0;
    quick.search = {64, 1000, 400, 20'000};
    const solver::Solution way = editor::Shortest(facts.start, quick);
    ASSERT_TRUE(way.found) << way.why;
    for (board::Cell square : way.moves) replay.Turn({square.i, square.j});
    EXPECT_EQ(replay.Dump()["puzzleSolved"], true);
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#" + std::to_string(last)), static_cast<int>(way.moves.size()));
    replay.Seconds(1.2f);
    replay.TapAway();
    replay.Seconds(1.7f);
    EXPECT_EQ(replay.Dump()["level"], PuzzleLoadManager::NoMoreLevelsLevelId);
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), last) << "the end page is not a level played";
}

}  // namespace
}  // namespace qv::test
