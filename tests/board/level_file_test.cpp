// Level files: the rules a level must keep, and a level read from a file played by frames.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "content/component_registry.h"
#include "content/engine_components.h"
#include "content/json.h"
#include "content/json_text.h"
#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "game/board/board_components.h"
#include "game/dots/dots_components.h"
#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

const ComponentRegistry& Registry() {
    // Built on first use and then shared by the tests, which only read it. Every component type
    // named in the levels below has to be registered here, or reading them would fail for the
    // wrong reason.
    static const auto registry = [] {
        auto made = std::make_unique<ComponentRegistry>();
        RegisterEngineComponents(*made);
        RegisterDotsComponents(*made);
        RegisterBoardComponents(*made);
        return made;
    }();
    return *registry;
}

Json DotJson(const std::string& name, int i, int j, bool moving) {
    // The order of the components is relied on by the refusals below: the renderer is at 0 and the
    // Dot at 1. A moving dot has MoveDot at 2 and its fade at 3, while a square dot has its fade
    // at 2.
    Json components = Json::array({{{"type", "MeshRenderer"}},
                                    {{"type", "Dot"}, {"MyColor", "Red"}, {"Color", {1.0, 0.4745098, 0.41960785, 1.0}}}});
    if (moving) components.push_back({{"type", "MoveDot"}});
    components.push_back({{"type", "DotTransparency"}});
    return {{"name", name}, {"position", {i, j, moving ? 0 : -4}}, {"components", components}};
}

// A well-formed 2 x 2 level: Level/Board with the dots "S i j" and "M i j" under the board.
Json ValidLevel() {
    Json dots = Json::array();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const std::string cell = std::to_string(i) + " " + std::to_string(j);
            dots.push_back(DotJson("S " + cell, i, j, false));
            dots.push_back(DotJson("M " + cell, i, j, true));
        }
    // The listed dot is given by its path of object names, so renaming the level, the board or a
    // dot means changing this entry too.
    Json board = {{"name", "Board"},
                  {"components", {{{"type", "PuzzleMaker"}, {"Width", 2}, {"Height", 2},
                                   {"dotsMustHaveDiffColorAfterShuffle", {"Level/Board/S 1 1"}}}}},
                  {"children", dots}};
    return {{"objects", {{{"name", "Level"}, {"tag", "Puzzle"}, {"children", {board}}}}}};
}

// These helpers return references into the level, so an edit through them changes the level
// itself. They depend on the shape ValidLevel builds, with the board as first child of the first
// object and PuzzleMaker as its first component.
Json& Board(Json& level) { return level["objects"][0]["children"][0]; }
Json& Settings(Json& level) { return Board(level)["components"][0]; }
Json& Dots(Json& level) { return Board(level)["children"]; }
Json& DotNamed(Json& level, const std::string& name) {
    for (Json& dot : Dots(level))
        if (dot["name"] == name) return dot;
    // A misspelt name stops the test here instead of leaving the level unspoiled.
    throw std::invalid_argument(name);
}

// One broken rule: `spoil` makes a single edit to a fresh valid level, and `reason` is a part of
// the message that must result.
struct Refusal {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* reason;
};

TEST(LevelRules, AWellFormedLevelAndTheExampleAreAccepted) {
    // The refusals start from this same level, so they prove something only while it is accepted
    // unspoiled.
    const SceneLoad level = ReadScene(FormatJson(ValidLevel()), "level.json", Registry());
    EXPECT_TRUE(level) << level.error;
    const SceneLoad example = LoadScene(QUORVEL_SOURCE_DIR "/data/levels/example.json", Registry());
    EXPECT_TRUE(example) << example.error;
}

TEST(LevelRules, EachBrokenRuleIsRefusedWithOneMessageNamingTheCell) {
    // The values sit right at the limits: 0 and 65 are just outside 1 to 64, and on a 2 x 2 board,
    // whose indices are 0 and 1, the nearest wrong cells are 2 and -1. The offset of 1e-5 shows
    // that whole cells are checked without a tolerance.
    const Refusal refusals[] = {
        {"no columns", [](Json& l) { Settings(l)["Width"] = 0; }, "Width must be from 1 to 64, not 0"},
        {"too many rows", [](Json& l) { Settings(l)["Height"] = 65; }, "Height must be from 1 to 64, not 65"},
        {"outside the grid", [](Json& l) { DotNamed(l, "M 1 1")["position"] = {2, 1, 0}; },
         "moving dot at (2, 1) lies outside the 2 x 2 board"},
        {"one row above the grid", [](Json& l) { DotNamed(l, "S 0 1")["position"] = {0, 2, -4}; },
         "square dot at (0, 2) lies outside the 2 x 2 board"},
        {"below the grid", [](Json& l) { DotNamed(l, "S 0 0")["position"] = {0, -1, -4}; },
         "square dot at (0, -1) lies outside the 2 x 2 board"},
        {"between cells", [](Json& l) { DotNamed(l, "M 0 1")["position"] = {0.5, 1, 0}; },
         "moving dot at (0.5, 1) is not on a whole cell"},
        {"a hair off its cell", [](Json& l) { DotNamed(l, "M 0 1")["position"] = {1e-5, 1, 0}; },
         "moving dot at (1e-05, 1) is not on a whole cell"},
        {"two of a layer", [](Json& l) { DotNamed(l, "M 0 1")["position"] = {0, 0, 0}; }, "two moving dots on cell (0, 0)"},
        {"no square under a moving dot",
         [](Json& l) {
             // Only the square dot goes, leaving M 1 0 alone on its cell. The next case removes
             // the other layer, so the rule is tested in both directions.
             auto& dots = Dots(l);
             dots.erase(std::find_if(dots.begin(), dots.end(), [](const Json& d) { return d["name"] == "S 1 0"; }));
         },
         "the moving dot on cell (1, 0) has no square dot under it"},
        {"no moving dot on a square",
         [](Json& l) {
             auto& dots = Dots(l);
             dots.erase(std::find_if(dots.begin(), dots.end(), [](const Json& d) { return d["name"] == "M 0 1"; }));
         },
         "the square dot on cell (0, 1) has no moving dot on it"},
        {"no renderer", [](Json& l) { Json& list = DotNamed(l, "S 1 1")["components"];
                                        list.erase(list.begin()); },
         "the square dot on cell (1, 1) has no MeshRenderer"},
        {"no fade", [](Json& l) { Json& list = DotNamed(l, "M 1 0")["components"];
                                    list.erase(list.begin() + 3); },
         "the moving dot on cell (1, 0) has no DotTransparency"},
        {"a see-through moving dot", [](Json& l) { DotNamed(l, "M 0 1")["components"][1]["Color"][3] = 0.3; },
         "the moving dot on cell (0, 1) has a Color of alpha 0.3: a dot's alpha must be 1"},
        {"a moving dot with no colour", [](Json& l) { DotNamed(l, "M 1 1")["components"][1].erase("Color"); },
         "the moving dot on cell (1, 1) has no Color: a dot's alpha must be 1"},
        {"an invisible square dot", [](Json& l) { DotNamed(l, "S 1 0")["components"][1]["Color"][3] = 0; },
         "the square dot on cell (1, 0) has a Color of alpha 0"},
        {"listed dot not on the board",
         [](Json& l) {
             Json spare = DotJson("Spare", 0, 0, false);
             // Inactive, so it does not count as a second square dot on (0, 0), and the list is
             // the only thing wrong. Entries count from 0: the valid S 0 0 is entry 0 and the
             // spare is entry 1.
             spare["active"] = false;
             Dots(l).push_back(spare);
             Settings(l)["dotsMustHaveDiffColorAfterShuffle"] = {"Level/Board/S 0 0", "Level/Board/Spare"};
         },
         "entry 1 names a dot that is not on the board"},
        {"listed nothing", [](Json& l) { Settings(l)["dotsMustHaveDiffColorAfterShuffle"] = {nullptr}; },
         "entry 0 names no dot"},
        {"two boards",
         [](Json& l) {
             l["objects"].push_back({{"name", "Other"}, {"components", {{{"type", "PuzzleMaker"}}}}});
         },
         "a level has one board"},
    };
    for (const Refusal& r : refusals) {
        // A fresh level for each case keeps the edits from adding up.
        Json level = ValidLevel();
        r.spoil(level);
        const SceneLoad load = ReadScene(FormatJson(level), "level.json", Registry());
        ASSERT_FALSE(load) << r.what;
        // rfind with position 0 tests for a prefix: the message has to begin with the name given
        // to ReadScene.
        EXPECT_EQ(load.error.rfind("level.json: ", 0), 0u) << r.what << ": " << load.error;
        EXPECT_NE(load.error.find(r.reason), std::string::npos) << r.what << ": " << load.error;
        // No line break may appear, which is how the test holds the reader to a single message.
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << r.what;
    }
}

TEST(LevelRules, AnInactiveTemplateAndAScreenSceneAreNoConcernOfTheRules) {
    Json level = ValidLevel();
    // An active dot at (7, 7) would be refused as outside the 2 x 2 board; being inactive is what
    // exempts it.
    Json templ = DotJson("Template", 7, 7, true);  // off the grid, but inactive
    templ["active"] = false;
    level["objects"][0]["children"].push_back(templ);
    EXPECT_TRUE(ReadScene(FormatJson(level), "level.json", Registry()));
    // A scene without a PuzzleMaker has no board to check, so the level rules do not apply to it.
    EXPECT_TRUE(ReadScene(R"({"objects": [{"name": "Screen"}]})", "main.json", Registry()));
}

// Plays the example level as the game does: the scene comes from its file, every frame is stepped.
class ExampleLevelTest : public BoardTest {
protected:
    void LoadExample() {
        const SceneLoad example = LoadScene(QUORVEL_SOURCE_DIR "/data/levels/example.json", Registry());
        // Fatal assertions return from this helper only, leaving `board` null. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(example) << example.error;
        world = std::make_unique<World>(WorldSettings{.playing = true, .store = &store});
        // Empty scenes fill the indices below kLevelIndex, as in BoardTest::Load, but there is no
        // camera or screen here.
        std::vector<SceneFactory> scenes(kLevelIndex + 1, [](World&) { return SceneRoots{}; });
        scenes[kLevelIndex] = MakeSceneFactory(example.scene);
        world->SetBuildList(std::move(scenes));
        world->LoadSceneAdditive(kLevelIndex);
        // The board creates and shuffles its dots in this frame, so its grid can be read only
        // afterwards.
        Step();
        auto boards = world->FindAllActive<PuzzleMaker>();
        ASSERT_EQ(boards.size(), 1u);
        board = boards[0];
    }
};

using Colors = std::vector<DotColor>;  // the moving dots' colours, column by column

Colors ColorsOf(const PuzzleMaker& board) {
    // Holes are left out, so an index counts occupied cells only. Two such lists can be compared
    // only if both were gathered column by column with the same cells skipped.
    Colors colors;
    for (int i = 0; i < board.Width; ++i)
        for (int j = 0; j < board.Height; ++j)
            if (const Dot* dot = board.MovingDotAt(i, j)) colors.push_back(dot->MyColor);
    return colors;
}

// The shortest list of turns from `start` to `goal`, found by trying every turnable square.
std::vector<std::pair<int, int>> Solve(const PuzzleMaker& board, const Colors& start, const Colors& goal) {
    // A breadth-first search over whole colour layouts: every turn costs one move and layouts are
    // visited in order of distance, so the first path to reach `goal` is a shortest one.
    std::map<std::pair<int, int>, size_t> slot;  // occupied cell -> index in a Colors
    // The loops run in the order of ColorsOf, so the indices agree with it. The size on the right
    // is read before the new key is inserted, which gives the first occupied cell 0.
    for (int i = 0; i < board.Width; ++i)
        for (int j = 0; j < board.Height; ++j)
            if (board.MovingDotAt(i, j)) slot[{i, j}] = slot.size();
    std::vector<std::pair<int, int>> squares;
    // A square is named by its lower left cell and reaches one further each way, hence the i + 1
    // and j + 1 limits. SquareCanRotate has to turn down squares with a hole, as a hole has no
    // slot.
    for (int i = 0; i + 1 < board.Width; ++i)
        for (int j = 0; j + 1 < board.Height; ++j)
            if (board.SquareCanRotate(i, j)) squares.emplace_back(i, j);
    // Serves both as the set of layouts seen and as the way back: each layout maps to the one
    // before it and the turn between them. The entry for `start` is only a marker and is never
    // followed.
    std::map<Colors, std::pair<Colors, std::pair<int, int>>> cameFrom{{start, {}}};
    std::deque<Colors> queue{start};
    while (!queue.empty() && !cameFrom.count(goal)) {
        const Colors now = queue.front();
        queue.pop_front();
        for (auto [i, j] : squares) {
            // On a 2 x 2 board the slots are LL 0, UL 1, LR 2 and UR 3, so {R, B, Y, G} turns into
            // {Y, R, G, B}. This has to match what RotateSquare does in the test below, or the
            // moves found would not solve the board.
            Colors next = now;  // clockwise: LL <- LR <- UR <- UL <- LL
            const size_t ll = slot[{i, j}], lr = slot[{i + 1, j}], ur = slot[{i + 1, j + 1}], ul = slot[{i, j + 1}];
            next[ll] = now[lr];
            next[lr] = now[ur];
            next[ur] = now[ul];
            next[ul] = now[ll];
            // emplace leaves an existing entry alone, so a layout is queued once and keeps the
            // predecessor of its shortest path.
            if (cameFrom.emplace(next, std::pair{now, std::pair{i, j}}).second) queue.push_back(next);
        }
    }
    std::vector<std::pair<int, int>> moves;
    // Walks back from `goal`, putting each turn in front so that the list reads from the start.
    // Equal layouts give an empty list, and a goal that was never reached makes at() throw.
    for (Colors at = goal; at != start; at = cameFrom.at(at).first) moves.insert(moves.begin(), cameFrom.at(at).second);
    return moves;
}

TEST_F(ExampleLevelTest, PlaysFromItsShuffledStartToSolvedByFrames) {
    ASSERT_NO_FATAL_FAILURE(LoadExample());
    EXPECT_EQ(board->GetDotsNumber(), 8);
    // The goal is read from the square dots in the order of ColorsOf, so the two lists compare
    // cell by cell.
    Colors solved;
    for (int i = 0; i < board->Width; ++i)
        for (int j = 0; j < board->Height; ++j)
            if (const Dot* square = board->SquareDotAt(i, j)) solved.push_back(square->MyColor);
    // The colours are already in their shuffled cells although the dots are still rising, so there
    // is no need to wait for the entry.
    const Colors start = ColorsOf(*board);
    ASSERT_NE(start, solved) << "the example's seed should leave it shuffled";
    EXPECT_NE(board->MovingDotAt(1, 1)->MyColor, board->SquareDotAt(1, 1)->MyColor) << "its listed cell unmatched";
    // 40 frames are 0.67 s, past the 0.55 s during which the entry blocks moves.
    Step(40);
    Settle();

    const auto moves = Solve(*board, start, solved);
    ASSERT_FALSE(moves.empty());
    for (auto [i, j] : moves) {
        // A scale of 0.3 is the mark the solved wave leaves on a square dot. It must not show
        // before a turn, since the path is a shortest one and the goal is reached only by its last
        // move.
        EXPECT_FALSE(board->SquareDotAt(0, 2)->object().localScale.x == 0.3f) << "solved too early";
        board->RotateSquare(i, j, true, false);
        Step();
        EXPECT_FALSE(board->PlayerCanMove()) << "the dots glide to their cells";
        // With the frame above this makes 20 frames, or 1/3 s: at the normal speed of 3 units a
        // second, just the time to cross one cell.
        Step(19);
        EXPECT_TRUE(board->PlayerCanMove());
    }
    EXPECT_EQ(ColorsOf(*board), solved);
    // Each turn counts as one move, so the board's counter must equal the length of the path.
    EXPECT_EQ(board->playerMovesNumber, static_cast<int>(moves.size()));
    // 61 frames are just over one second.
    Step(61);  // the solved wave has passed over every square dot
    for (int i = 0; i < board->Width; ++i) {
        for (int j = 0; j < board->Height; ++j) {
            if (const Dot* square = board->SquareDotAt(i, j)) {
                EXPECT_EQ(square->object().localScale.x, 0.3f);
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
