// The levels the game ships: each one is well formed, starts from its seed unsolved with a third
// of its cells or more unmatched (those its file lists among them) and has a leaderboard of its
// own; together they range from 3 x 3 in two colours to 8 x 8 and to six colours; the first ones
// teach, in texts that fit the screen around the board.
#include <algorithm>
#include <map>
#include <set>

#include "engine/store.h"
#include "content/build_list.h"
#include "game/board/puzzle_maker.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "tests/json_test_io.h"
#include "tests/levels/independent_shuffle.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/screen_layout.h"
#include "tools/level_editor/tutorial_edits.h"

namespace qv::test {
namespace {

using editor::LevelFacts;
using editor::LevelSession;

TEST(ShippedLevels, TheGameLoadsTheWholeBuildList) {
    // The game reads each file when it first shows it; every one must pass the game's reading.
    const BuildListLoad all = LoadBuildList(kDataDir / "build_list.json", GameComponents(), SceneReading::AllNow);
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_GE(all.scenes.size(), 3u + 40u);
}

TEST(ShippedLevels, EachStartsUnsolvedWithAThirdUnmatchedAndItsOwnLeaderboard) {
    std::map<std::string, std::string> leaderboards;
    for (const auto& path : ShippedLevels()) {
        SCOPED_TRACE(path.filename().string());
        const auto session = LevelSession::Open(path);
        const LevelFacts facts = editor::Measure(*session, false);
        EXPECT_EQ(editor::ShippingProblems(facts), std::vector<std::string>{});
        EXPECT_GE(3 * facts.startUnmatched.size(), static_cast<std::size_t>(facts.dots));
        const auto [first, fresh] = leaderboards.emplace(facts.leaderboard, path.filename().string());
        EXPECT_TRUE(fresh) << facts.leaderboard << " is " << first->second << "'s too";
    }
}

// Each level as the game starts it: from its seed, with every cell its file lists unmatched.
TEST(ShippedLevels, EachStartsInTheGameFromItsSeedWithItsListedCellsUnmatched) {
    std::string error;
    const auto scenes = LoadGameContent(kDataDir.string(), error);
    ASSERT_TRUE(scenes) << error;
    const auto levels = ShippedLevels();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE(levels[k].filename().string());
        const LevelFacts facts = editor::Measure(*LevelSession::Open(levels[k]), false);
        const editor::BoardState start = ShuffledIndependently(facts.initial, facts.seed);
        for (const editor::Cell cell : facts.mustStartUnmatched)
            EXPECT_NE(start.moving[start.index(cell)], start.squares[start.index(cell)]) << editor::CellName(cell);

        MemoryStore store;
        store.SetInt("Quorvel.LastPlayedPuzzle", PuzzleLoadManager::MinLevelId + static_cast<int>(k));
        GameSession game(*scenes, store, 1080, 1920);
        game.StepFrame(1.0f / 60);  // the main scene
        game.StepFrame(1.0f / 60);  // the level
        EXPECT_EQ(game.Dump()["board"]["moving"], DumpRows(start));
    }
}

// Variety along the curve (tests/levels/level_curve_test.cpp holds the par's rules): boards from
// 3 x 3 to 8 x 8 in two to six colours, many with holes, none dropping to less than half the dots
// of the level before, none so wide that a cell falls below a finger's hundred pixels on a
// 1080-pixel screen, and the last one on a big board.
TEST(ShippedLevels, VaryFromSmallBoardsToEightByEightInTwoToSixColours) {
    std::set<int> colours;
    int holes = 0, previousDots = 0, shrinks = 0, largest = 0;
    const auto levels = ShippedLevels();
    for (const auto& path : levels) {
        const LevelFacts facts = editor::Measure(*LevelSession::Open(path), false);
        EXPECT_LE(facts.width, 10);
        EXPECT_LE(facts.height, facts.width) << path.filename() << ": taller than wide, it would run into the texts";
        colours.insert(static_cast<int>(facts.colors.size()));
        holes += facts.holes > 0 ? 1 : 0;
        shrinks += facts.dots < previousDots / 2 ? 1 : 0;
        previousDots = facts.dots;
        largest = std::max(largest, facts.width * facts.height);
    }
    EXPECT_EQ(colours, (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_GE(holes, 10);
    EXPECT_EQ(shrinks, 0) << "no level drops to less than half its predecessor's dots";
    EXPECT_EQ(largest, 64);
    const LevelFacts last = editor::Measure(*LevelSession::Open(levels.back()), false);
    EXPECT_GE(last.width * last.height, 49);
}

TEST(ShippedLevels, TheFirstFiveTeachInTextsThatFitAroundTheBoard) {
    const auto layout = editor::MainLayout::Load(kDataDir / "scenes/main.json");
    const auto levels = ShippedLevels();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE(levels[k].filename().string());
        const auto session = LevelSession::Open(levels[k]);
        const auto entries = editor::ListTutorial(*session);
        if (k < 5) {
            EXPECT_FALSE(entries.empty()) << "the first levels teach";
        }
        const editor::ScreenBox board = editor::BoardOnScreen(session->board()).Box();
        for (const auto& e : entries) {
            SCOPED_TRACE(e.name);
            EXPECT_GE(e.box.left, 0);
            EXPECT_LE(e.box.right, LevelSession::kScreenWidth);
            if (e.kind != "text") continue;
            EXPECT_LE(e.text.size(), 60u) << "in few words";
            EXPECT_FALSE(e.box.Overlaps(board));
            for (const auto& element : layout.elements()) {
                if (element.shownInPlay) {
                    EXPECT_FALSE(e.box.Overlaps(element.box)) << element.name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
