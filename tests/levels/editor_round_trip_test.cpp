// The editor's round trip: a level made, edited and saved by the command line reads back as the
// game reads it, with every edit in place.
#include <set>

#include "content/json_text.h"
#include "content/scene_reader.h"
#include "content/scene_writer.h"
#include "game/board/color_patterns.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "session/game_content.h"
#include "tests/levels/level_test_support.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_edits.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/level_session.h"
#include "tools/level_editor/new_level.h"

namespace qv::test {
namespace {

using editor::BoardState;
using editor::Cell;
using editor::LevelSession;
using RoundTrip = ScratchFolder;

// Every dot of the board is named after its cell, once.
void ExpectDotsNamedByCell(const PuzzleMaker& board) {
    // Inserting into the set reports false for a name already there, which is how a second dot
    // with the same name is caught.
    std::set<std::string> names;
    for (const auto& child : board.object().children()) {
        const Dot* dot = child->GetComponent<Dot>();
        // The board can have children that are not dots; their names are not checked.
        if (!dot) continue;
        const Vec3 p = child->position;
        // A dot's position on the board is its cell, so a moving dot at (2, 1) must be called
        // "Moving 2 1" and its partner "Square 2 1".
        const std::string cell = std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
        EXPECT_EQ(child->name, (dot->isMoving() ? "Moving " : "Square ") + cell);
        EXPECT_TRUE(names.insert(child->name).second) << child->name;
    }
}

// Cell (3, 2) is left a hole, while (1, 1) is emptied and filled again, so both results of an edit
// are read back. The saved file goes through the game's own loader as well as the editor's
// session.
TEST_F(RoundTrip, AMadeAndEditedLevelReadsBackAsTheGameReadsIt) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "3", "--colors", "3", "--out", level});
    Ok({"hole", level, "3", "2"});
    Ok({"paint", level, "0", "0", "purple"});
    Ok({"hole", level, "1", "1"});
    Ok({"fill", level, "1", "1", "Green"});
    Ok({"set", level, "--seed", "12", "--leaderboard", "quorvel.test", "--unmatched", "0,0;2,1"});
    Ok({"tutorial", level, "add-text", "Turn a square"});

    const SceneLoad game = LoadScene(level, GameComponents());
    ASSERT_TRUE(game) << game.error;
    const auto session = LevelSession::Open(level);
    const PuzzleMaker& board = session->board();
    const BoardState state = editor::CurrentState(board);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(editor::CellName({i, j}));
            if (i == 3 && j == 2) {
                EXPECT_FALSE(state.occupied({i, j}));
                continue;
            }
            // Only the painted and the refilled cell differ from the pattern of three colours at
            // height 3. The same colour is expected in both layers, since neither command named
            // one.
            const DotColor expected = i == 0 && j == 0   ? DotColor::Purple
                                      : i == 1 && j == 1 ? DotColor::Green
                                                         : *PatternColor(3, i, j, 3);
            EXPECT_EQ(state.squares[state.index({i, j})], expected);
            EXPECT_EQ(state.moving[state.index({i, j})], expected);
        }
    EXPECT_EQ(board.RandomSeed, 12);
    EXPECT_EQ(board.leaderboard, "quorvel.test");
    EXPECT_EQ(editor::UnmatchedCells(*session), (std::vector<Cell>{{0, 0}, {2, 1}}));
    EXPECT_EQ(editor::Measure(*session, false).tutorialTexts, 1);
    ExpectDotsNamedByCell(board);
    // Opening and saving changes nothing: the file is what the editor's world holds.
    EXPECT_EQ(session->Text(), ReadAll(level));
}

// Cell (1, 1) would still lie on the 5 x 5 board, yet it is dropped from the list: resizing starts
// the lattice afresh, with all 25 dots in the new two-colour pattern.
TEST_F(RoundTrip, ResizingReplacesTheLatticeAndForgetsTheListedCells) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "4", "--colors", "4", "--out", level});
    Ok({"set", level, "--unmatched", "1,1"});
    Ok({"resize", level, "5", "5", "--colors", "2"});
    const auto session = LevelSession::Open(level);
    const PuzzleMaker& board = session->board();
    const BoardState state = editor::CurrentState(board);
    EXPECT_EQ(state.Dots(), 25);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(state.squares[state.index({i, j})], PatternColor(2, i, j, 5));
    EXPECT_TRUE(board.dotsMustHaveDiffColorAfterShuffle.empty());
    EXPECT_TRUE(board.MovingDot && board.SquareDot) << "the templates stay, for the next size";
    ExpectDotsNamedByCell(board);
}

// A moving dot whose colour differs from its square is legal for the game, so painting warns and
// plain validation passes, but strict validation fails.
TEST_F(RoundTrip, PaintingOneLayerWarnsAndStrictValidationHoldsItBack) {
    const std::string level = Path("level.json");
    Ok({"new", "3", "3", "--colors", "2", "--out", level});
    // The leaderboard and seed are set beforehand so that the level can pass strict validation at
    // the end.
    Ok({"set", level, "--leaderboard", "quorvel.test"});
    Ok({"find-seed", level, "--min-unmatched", "third"});
    const EditorRun painted = Ok({"paint", level, "0", "0", "Yellow", "--layer", "moving"});
    EXPECT_NE(painted.err.find("warning: cell (0, 0) now has a Yellow moving dot on a"), std::string::npos)
        << painted.err;
    EXPECT_EQ(Ok({"validate", level}).out, level + ": ok\n") << "the game's rules allow it";
    const EditorRun strict = RunEditor({"validate", level, "--strict"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.err.find("not authored solved"), std::string::npos) << strict.err;
    // Painting without a layer brings both dots of the cell to Yellow; the strict check then
    // passes, which shows that the mismatch was what held it back.
    Ok({"paint", level, "0", "0", "Yellow"});
    Ok({"validate", level, "--strict"});
}

// The facts are measured afresh from the saved file, so the seed that the command printed must be
// the one it stored and must really give the start asked for.
TEST_F(RoundTrip, AFoundSeedGivesTheStartThatWasAskedFor) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "4", "--colors", "3", "--out", level});
    Ok({"set", level, "--unmatched", "0,0;3,3"});
    // Of the 16 dots at least 8 must start unmatched, the two listed corners among them, and the
    // solution must take 5 or 6 moves.
    const EditorRun found = Ok({"find-seed", level, "--min-unmatched", "8", "--moves", "5-6"});
    const auto session = LevelSession::Open(level);
    const editor::LevelFacts facts = editor::Measure(*session, true);
    EXPECT_NE(found.out.find("seed " + std::to_string(facts.seed) + ": "), std::string::npos) << found.out;
    EXPECT_FALSE(facts.findSeed);
    EXPECT_GE(facts.startUnmatched.size(), 8u);
    for (Cell listed : {Cell{0, 0}, Cell{3, 3}})
        EXPECT_NE(std::find(facts.startUnmatched.begin(), facts.startUnmatched.end(), listed),
                  facts.startUnmatched.end());
    // This has to stop the test on failure, because the lines after it read through the solution.
    ASSERT_TRUE(facts.solution && facts.solution->solved);
    EXPECT_GE(facts.solution->moves.size(), 5u);
    EXPECT_LE(facts.solution->moves.size(), 6u);
}

TEST_F(RoundTrip, AHoleIsFilledWithWholeDotsEvenWithoutTemplates) {
    // A level file always builds its templates; only a level in the object form can lack them.
    const auto made = editor::CreateLevel(3, 3, 3, "level.json");
    JsonParse json = ParseJson(WriteSceneText({&made->root()}, GameComponents(), "level.json").text);
    Json& root = json.value["objects"][0];
    // The order matters: once the first child is gone, the board moves up to index 0, where the
    // next two lines expect it.
    root["children"].erase(root["children"].begin());  // the templates, and the board's references to them
    root["children"][0]["components"][0].erase("MovingDot");
    root["children"][0]["components"][0].erase("SquareDot");
    const auto session = LevelSession::FromText(FormatJson(json.value), "level.json");
    // Emptying the cell first makes FillHole build both of its dots with no template to copy.
    editor::MakeHole(*session, {1, 2});
    editor::FillHole(*session, {1, 2}, DotColor::Pink);
    // Read back with the game's rules: renderers, fades, both layers.
    const auto reread =
        LevelSession::FromText(WriteSceneText({&session->root()}, GameComponents(), "level.json").text, "level.json");
    const BoardState state = editor::CurrentState(reread->board());
    // Nine dots on a 3 x 3 board mean that no hole is left.
    EXPECT_EQ(state.Dots(), 9);
    EXPECT_EQ(state.squares[state.index({1, 2})], DotColor::Pink);
    EXPECT_EQ(state.moving[state.index({1, 2})], DotColor::Pink);
    ExpectDotsNamedByCell(reread->board());
}

TEST_F(RoundTrip, TheBuildListTakesTheLevelsAfterItsFirstThreeScenes) {
    std::filesystem::create_directories(dir / "levels");
    const std::string list = Path("build_list.json"), a = Path("levels/a.json"), b = Path("levels/b.json");
    // The first three entries stay as they are, even the empty one; levels/old.json, the fourth,
    // is replaced.
    std::ofstream(list) << R"({"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/old.json"]})";
    Ok({"new", "3", "3", "--colors", "2", "--out", a});
    Ok({"new", "3", "2", "--colors", "3", "--out", b});
    // The levels are given as b, then a, so the list must keep the order of the command line and
    // not sort them.
    Ok({"build-list", list, b, a});
    EXPECT_EQ(ReadAll(list),
              "{\n  \"scenes\": [\n    \"scenes/main.json\",\n    \"\",\n    \"scenes/end.json\",\n"
              "    \"levels/b.json\",\n    \"levels/a.json\"\n  ]\n}\n");
    const std::string kept = ReadAll(list);
    const std::string outside = Outside("outside.json");
    // This level is written outside the scratch folder, where a file from an earlier run may
    // remain, hence --force.
    Ok({"new", "3", "3", "--colors", "2", "--out", outside, "--force"});
    // The first level is acceptable and the second is not: one bad path refuses the whole command,
    // and the list keeps its text.
    const EditorRun refused = RunEditor({"build-list", list, a, outside});
    // Removed before the checks, so that the file is gone whatever their result.
    std::filesystem::remove(outside);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("a level must lie inside the build list's folder"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadAll(list), kept);
}

}  // namespace
}  // namespace qv::test
