// The editor's round trip: a level made, edited and saved by the command line reads back as the
// game reads it, with every edit in place.
#include <algorithm>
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

// Only the build list test uses this. Here `says` is a std::string, and the unnamed namespace
// keeps the type apart from the one of the same name in the other test file.
struct Refusal {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string says;
};

// Every dot of the board is named after its cell, once.
void ExpectDotsNamedByCell(const PuzzleMaker& board) {
    // Collects the names seen so far: insert reports false for a name already present, which is
    // how two dots of one layer on the same cell are caught. A cell without dots is not noticed,
    // so callers check the number of dots or the colours themselves.
    std::set<std::string> names;
    for (const auto& child : board.object().children()) {
        const Dot* dot = child->GetComponent<Dot>();
        // The board has children that are not dots, and these may have any name.
        if (!dot) continue;
        const Vec3 p = child->position;
        // The name comes from the dot's position, cut to whole numbers: a moving dot at (2, 1)
        // must be called "Moving 2 1" and the square dot under it "Square 2 1".
        const std::string cell = std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
        EXPECT_EQ(child->name, (dot->isMoving() ? "Moving " : "Square ") + cell);
        EXPECT_TRUE(names.insert(child->name).second) << child->name;
    }
}

TEST_F(RoundTrip, AMadeAndEditedLevelReadsBackAsTheGameReadsIt) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "3", "--colors", "3", "--out", level});
    // This hole stays to the end, while the one at (1, 1) is made and then filled again, so the
    // saved file must show both outcomes.
    Ok({"hole", level, "3", "2"});
    Ok({"paint", level, "0", "0", "purple"});
    Ok({"hole", level, "1", "1"});
    Ok({"fill", level, "1", "1", "Green"});
    Ok({"set", level, "--seed", "12", "--leaderboard", "quorvel.test", "--unmatched", "0,0;2,1"});
    Ok({"tutorial", level, "add-text", "Turn a square"});

    // The game's own loader goes first, so a file that the game would refuse fails here with its
    // message before the editor's view of it is examined.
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
            // The two edited cells have the colours given on the command line. The others must
            // still hold the pattern that "new" laid down for 3 colours on a board 3 rows high.
            const DotColor expected = i == 0 && j == 0   ? DotColor::Purple
                                      : i == 1 && j == 1 ? DotColor::Green
                                                         : *PatternColor(3, i, j, 3);
            EXPECT_EQ(state.squares[state.index({i, j})], expected);
            // Paint and fill were given no --layer, so the moving dot and the square dot of each
            // cell must agree.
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

TEST_F(RoundTrip, ResizingReplacesTheLatticeAndForgetsTheListedCells) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "4", "--colors", "4", "--out", level});
    Ok({"set", level, "--unmatched", "1,1"});
    Ok({"resize", level, "5", "5", "--colors", "2"});
    const auto session = LevelSession::Open(level);
    const PuzzleMaker& board = session->board();
    const BoardState state = editor::CurrentState(board);
    // Dots() counts cells, not layers: 5 x 5 gives 25 although each cell holds a moving and a
    // square dot.
    EXPECT_EQ(state.Dots(), 25);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(state.squares[state.index({i, j})], PatternColor(2, i, j, 5));
    // The cell (1, 1) exists on the new board too, yet the list is emptied rather than trimmed to
    // the cells that still fit.
    EXPECT_TRUE(board.dotsMustHaveDiffColorAfterShuffle.empty());
    EXPECT_TRUE(board.MovingDot && board.SquareDot) << "the templates stay, for the next size";
    ExpectDotsNamedByCell(board);
}

TEST_F(RoundTrip, PaintingOneLayerWarnsAndStrictValidationHoldsItBack) {
    const std::string level = Path("level.json");
    Ok({"new", "3", "3", "--colors", "2", "--out", level});
    // The last line of this test expects a strict pass from this same level, so the leaderboard
    // and the seed are settled before the colours are disturbed.
    Ok({"set", level, "--leaderboard", "quorvel.test"});
    Ok({"find-seed", level, "--min-unmatched", "third"});
    const EditorRun painted = Ok({"paint", level, "0", "0", "Yellow", "--layer", "moving"});
    EXPECT_NE(painted.err.find("warning: cell (0, 0) now has a Yellow moving dot on a"), std::string::npos)
        << painted.err;
    // A Yellow moving dot and no Yellow square dot: no arrangement can solve it, strict or not.
    const EditorRun plain = RunEditor({"validate", level});
    // The pattern holds 5 Red and 4 Blue square dots. The moving layer has lost one Red to Yellow,
    // so the counts differ and even plain validation refuses the level.
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find(level + ": the square dots hold Red 5, Blue 4 but the moving dots "), std::string::npos)
        << plain.err;
    EXPECT_NE(plain.err.find("no arrangement can solve the level"), std::string::npos) << plain.err;
    // Two moving dots swapped keep the colours' counts: the game's rules allow it, strict does not.
    Ok({"paint", level, "0", "0", "Red", "--layer", "moving"});
    // The moving layer is back at Red 5, Blue 4. Painting (0, 1) Red makes it 6 and 3, and
    // painting (0, 0) Blue makes it 5 and 4 again, so the result is a swap of two dots.
    Ok({"paint", level, "0", "1", "Red", "--layer", "moving"});
    Ok({"paint", level, "0", "0", "Blue", "--layer", "moving"});
    EXPECT_EQ(Ok({"validate", level}).out, level + ": ok\n");
    const EditorRun strict = RunEditor({"validate", level, "--strict"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.err.find("not authored solved"), std::string::npos) << strict.err;
    // Without --layer each paint sets both dots of the cell, which undoes the swap and leaves the
    // level authored solved.
    Ok({"paint", level, "0", "0", "Red"});
    Ok({"paint", level, "0", "1", "Blue"});
    Ok({"validate", level, "--strict"});
}

// A level ready to ship, with its par measured.
std::string MeasuredLevel(const std::string& level) {
    // The order matters: find-seed drops a recorded par, so par has to be measured last. The
    // file's text is returned so that callers can write it back before each trial.
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"new", "4", "3", "--colors", "3", "--out", level},
          {"set", level, "--leaderboard", "quorvel.test"},
          {"find-seed", level, "--min-unmatched", "third", "--moves", "5-6"},
          {"par", level}})
        EXPECT_EQ(RunEditor(step).status, 0) << step[0];
    return ReadAll(level);
}

TEST_F(RoundTrip, AnEditThatMakesAnotherStartDropsTheRecordedPar) {
    const std::string level = Path("level.json");
    const std::string measured = MeasuredLevel(level);
    // The session is a temporary that ends with this statement, so the number is copied out of it.
    const int par = LevelSession::Open(level)->board().par;
    ASSERT_GT(par, 0);
    struct Edit {
        std::vector<std::string> args;
        int parAfter;  // 0: dropped
    };
    // The first six edits change the board, the seed or the listed cells, and with them the start.
    // The last two touch nothing the start depends on. The 7 set by hand cannot be mistaken for
    // the measured par, because the seed was chosen for 5 to 6 moves.
    const Edit edits[] = {
        {{"resize", level, "4", "4", "--colors", "3"}, 0},
        {{"set", level, "--seed", "1"}, 0},
        {{"paint", level, "0", "0", "Purple"}, 0},
        {{"hole", level, "3", "2"}, 0},
        {{"set", level, "--unmatched", "1,1"}, 0},
        {{"find-seed", level, "--from", "20"}, 0},
        {{"set", level, "--seed", "1", "--par", "7"}, 7},
        {{"set", level, "--leaderboard", "quorvel.other"}, par},
        {{"tutorial", level, "add-text", "Turn a square"}, par},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.args[0] + " " + e.args[2]);
        // Each edit begins from the same measured file, so the rows do not depend on their order.
        std::ofstream(level, std::ios::trunc) << measured;
        const EditorRun run = Ok(e.args);
        const auto session = LevelSession::Open(level);
        ASSERT_TRUE(session);
        EXPECT_EQ(session->board().par, e.parAfter);
        // Par's way goes with the par it was found for: a par set by hand has none until given one.
        EXPECT_EQ(session->board().solution.empty(), e.parAfter != par);
        const bool told = run.out.find("was for the old start and is dropped") != std::string::npos;
        // The notice is for a par that is lost. Where a new par comes in the same command, as with
        // the 7, nothing is reported.
        EXPECT_EQ(told, e.parAfter == 0) << run.out;
    }
}

TEST_F(RoundTrip, StrictValidationRefusesAParOfAnotherStartAndASearchAtStart) {
    const std::string level = Path("level.json");
    const std::string measured = MeasuredLevel(level);
    // The measured level passes before anything is altered, so each refusal below comes from the
    // one change made to it.
    Ok({"validate", level, "--strict"});
    const int par = LevelSession::Open(level)->board().par;
    // As a hand edit, or an older editor, leaves it: the file's par is not its start's.
    for (const auto& [wrong, proved] : {std::pair{par + 1, "on"}, std::pair{par - 1, "off"}}) {
        std::ofstream(level, std::ios::trunc) << measured;
        Ok({"set", level, "--par", std::to_string(wrong), "--par-proved", proved});
        const EditorRun strict = RunEditor({"validate", level, "--strict"});
        EXPECT_EQ(strict.status, 1) << wrong;
        EXPECT_NE(strict.err.find("does not belong to the level's start, which takes " + std::to_string(par) +
                                  " moves at the fewest"),
                  std::string::npos)
            << strict.err;
    }
    // Restores the right par, so that the search flag is the only thing left to refuse.
    std::ofstream(level, std::ios::trunc) << measured;
    Ok({"set", level, "--find-seed", "on"});
    const EditorRun search = RunEditor({"validate", level, "--strict"});
    EXPECT_EQ(search.status, 1);
    EXPECT_NE(search.err.find("findSeed is set"), std::string::npos) << search.err;
}

std::string WayText(const std::vector<int>& flat, bool reversed = false) {
    std::vector<std::string> squares;
    // The list holds i and j in turn, so {0, 0, 2, 1} becomes "0,0;2,1". Testing k + 1 against the
    // size handles an empty list and skips a last number without a partner.
    for (std::size_t k = 0; k + 1 < flat.size(); k += 2)
        squares.push_back(std::to_string(flat[k]) + "," + std::to_string(flat[k + 1]));
    // Whole squares are reversed, not single numbers: the example becomes "2,1;0,0", with each i
    // still ahead of its j.
    if (reversed) std::reverse(squares.begin(), squares.end());
    std::string text;
    for (const std::string& s : squares) text += (text.empty() ? "" : ";") + s;
    return text;
}

TEST_F(RoundTrip, ParRecordsItsWayAndValidateRefusesAWayThatIsNotTheStarts) {
    const std::string level = Path("level.json");
    const std::string measured = MeasuredLevel(level);
    const auto session = LevelSession::Open(level);
    const PuzzleMaker& board = session->board();
    // Each move takes two numbers, so a par of 5 needs 10. It is an ASSERT because the replay
    // below reads the numbers in pairs.
    ASSERT_EQ(board.solution.size(), 2u * static_cast<std::size_t>(board.par)) << "par writes its way, a square a move";
    BoardState state = editor::Measure(*session, false).start;
    // Plays the recorded way on the measured start, independently of the check that validate
    // makes.
    for (std::size_t k = 0; k < board.solution.size(); k += 2) state.Turn({board.solution[k], board.solution[k + 1]});
    EXPECT_TRUE(state.Solved()) << "the way recorded solves the start";
    Ok({"validate", level});
    const std::string par = std::to_string(board.par), way = WayText(board.solution);
    // Each row pairs a par with a way that does not suit it: too short for the par, in an order
    // that leaves dots unmatched, or with a par of 0, which counts as none.
    const struct {
        const char* what;
        std::string parGiven, way, says;
    } wrong[] = {
        {"its first move only", par, way.substr(0, way.find(';')), "the recorded solution takes 1 move, not the par of " + par},
        {"its moves backwards", par, WayText(board.solution, true), "the recorded solution leaves"},
        {"a way without a par", "0", way, "the level records a solution but no par"},
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.what);
        std::ofstream(level, std::ios::trunc) << measured;
        Ok({"set", level, "--par", w.parGiven, "--par-proved", "off", "--solution", w.way});
        // Plain validation is enough: a recorded way that does not fit is refused without
        // --strict.
        const EditorRun run = RunEditor({"validate", level});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(w.says), std::string::npos) << run.err;
    }
    // Within a budget too small for a proof the way found is recorded with its par, unproved.
    std::ofstream(level, std::ios::trunc) << measured;
    const EditorRun small = Ok({"par", level, "--positions", "1", "--packed", "0", "--beam", "1"});
    EXPECT_NE(small.out.find("the fewest found"), std::string::npos) << small.out;
    EXPECT_FALSE(LevelSession::Open(level)->board().parProved);
    Ok({"validate", level});
    // A square that cannot turn: one of its cells is a hole.
    const std::string holed = Path("holed.json");
    Ok({"new", "4", "3", "--colors", "3", "--out", holed});
    Ok({"hole", holed, "3", "2"});
    // The square at (2, 1) covers (2, 1), (3, 1), (2, 2) and the hole (3, 2). It is the second in
    // the list, and the message counts moves from 1, hence move 2.
    Ok({"set", holed, "--par", "2", "--solution", "0,0;2,1"});
    const EditorRun run = RunEditor({"validate", holed});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("move 2 of the recorded solution turns the square at (2, 1), which cannot turn"), std::string::npos)
        << run.err;
}

TEST_F(RoundTrip, SeedsSaysWhyItPrintsFewerThanItTried) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "3", "--colors", "3", "--out", level});
    const EditorRun run = Ok({"seeds", level, "--count", "5", "--min-unmatched", "10"});
    // Each candidate seed is printed on a line of its own, so counting newlines counts the
    // candidates.
    const auto printed = std::count(run.out.begin(), run.out.end(), '\n');
    // The explanation is only due when some seed was left out. With 10 of the 12 dots to be
    // unmatched some of the five seeds must fail, and if none did, the test would stop here.
    ASSERT_LT(printed, 5) << run.out;
    EXPECT_NE(run.err.find(level + ": " + std::to_string(printed) + " of 5 seeds from 0 are candidates; the other " +
                           std::to_string(5 - printed) + " start with a listed cell matched or fewer than 10 cells"),
              std::string::npos)
        << run.err;
}

TEST_F(RoundTrip, ANewLevelWithAShippedLevelsLeaderboardIsWarnedOf) {
    const std::string level = Path("level.json");
    Ok({"new", "3", "3", "--colors", "2", "--out", level});
    const EditorRun taken = Ok({"set", level, "--leaderboard", "quorvel.level.003"});
    EXPECT_NE(taken.err.find("warning: the leaderboard \"quorvel.level.003\" is levels/003.json's"), std::string::npos)
        << taken.err;
    // An id that no shipped level has must bring no warning at all, even though it is built in
    // much the same way.
    EXPECT_TRUE(Ok({"set", level, "--leaderboard", "mine.level.001"}).err.empty());
}

TEST_F(RoundTrip, AFoundSeedGivesTheStartThatWasAskedFor) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "4", "--colors", "3", "--out", level});
    Ok({"set", level, "--unmatched", "0,0;3,3"});
    const EditorRun found = Ok({"find-seed", level, "--min-unmatched", "8", "--moves", "5-6"});
    // Opened again from disk, so everything below is checked against what find-seed saved and not
    // only against what it printed.
    const auto session = LevelSession::Open(level);
    const editor::LevelFacts facts = editor::Measure(*session, true);
    EXPECT_NE(found.out.find("seed " + std::to_string(facts.seed) + ": "), std::string::npos) << found.out;
    EXPECT_FALSE(facts.findSeed);
    EXPECT_GE(facts.startUnmatched.size(), 8u);
    // The listed cells may stand anywhere among the unmatched ones, so each is looked up rather
    // than compared by place.
    for (Cell listed : {Cell{0, 0}, Cell{3, 3}})
        EXPECT_NE(std::find(facts.startUnmatched.begin(), facts.startUnmatched.end(), listed),
                  facts.startUnmatched.end());
    ASSERT_TRUE(facts.solution && facts.solution->solved);
    // Both ends of --moves 5-6 are allowed.
    EXPECT_GE(facts.solution->moves.size(), 5u);
    EXPECT_LE(facts.solution->moves.size(), 6u);
}

TEST_F(RoundTrip, AHoleIsFilledWithWholeDotsEvenWithoutTemplates) {
    // A level file always builds its templates; only a level in the object form can lack them.
    const auto made = editor::CreateLevel(3, 3, 3, "level.json");
    JsonParse json = ParseJson(WriteSceneText({&made->root()}, GameComponents(), "level.json").text);
    Json& root = json.value["objects"][0];
    // Must come before the two lines below: once the first child is gone, the board moves up to
    // index 0, which is where they look for it.
    root["children"].erase(root["children"].begin());  // the templates, and the board's references to them
    root["children"][0]["components"][0].erase("MovingDot");
    root["children"][0]["components"][0].erase("SquareDot");
    const auto session = LevelSession::FromText(FormatJson(json.value), "level.json");
    // With no template left to copy, filling has to make both dots of the cell by itself.
    editor::MakeHole(*session, {1, 2});
    editor::FillHole(*session, {1, 2}, DotColor::Pink);
    // Read back with the game's rules: renderers, fades, both layers.
    const auto reread =
        LevelSession::FromText(WriteSceneText({&session->root()}, GameComponents(), "level.json").text, "level.json");
    const BoardState state = editor::CurrentState(reread->board());
    EXPECT_EQ(state.Dots(), 9);
    EXPECT_EQ(state.squares[state.index({1, 2})], DotColor::Pink);
    EXPECT_EQ(state.moving[state.index({1, 2})], DotColor::Pink);
    ExpectDotsNamedByCell(reread->board());
}

TEST_F(RoundTrip, TheBuildListTakesLevelsByItsOwnPathsAndAddsThemAtTheEnd) {
    std::filesystem::create_directories(dir / "levels");
    const std::string list = Path("build_list.json");
    // The empty entry and the two scenes outside "levels/" must keep their places through every
    // change; only levels/old.json is replaced.
    std::ofstream(list) << R"({"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/old.json"]})";
    for (const char* name : {"a", "b", "c", "d"}) {
        const std::string file = Path("levels/" + std::string(name) + ".json");
        Ok({"new", "3", "3", "--colors", "2", "--out", file});
        // Each level gets an id of its own, since the list refuses two levels with the same
        // leaderboard.
        Ok({"set", file, "--leaderboard", "test." + std::string(name)});
    }
    // The paths are the list's own, whatever the current folder.
    const EditorRun replaced = Ok({"build-list", list, "levels/b.json", "levels/a.json", "--replace"});
    EXPECT_EQ(replaced.out, list + ": 2 levels, in place of the levels it held\n");
    // One path is written as the list writes it and the other as a full path; both must end up in
    // the list's own form.
    const EditorRun added = Ok({"build-list", list, "levels/c.json", Path("levels/d.json")});
    EXPECT_EQ(added.out, list + ": 4 levels, 2 levels added at the end\n");
    const std::string kept =
        "{\n  \"scenes\": [\n    \"scenes/main.json\",\n    \"\",\n    \"scenes/end.json\",\n"
        "    \"levels/b.json\",\n    \"levels/a.json\",\n    \"levels/c.json\",\n    \"levels/d.json\"\n  ]\n}\n";
    EXPECT_EQ(ReadAll(list), kept);

    const std::string outside = Outside("outside.json");
    // With --force, because "new" refuses a file that exists already, such as one left by an
    // interrupted run.
    Ok({"new", "3", "3", "--colors", "2", "--out", outside, "--force"});
    const std::string twin = Path("levels/twin.json");
    Ok({"new", "3", "3", "--colors", "2", "--out", twin});
    Ok({"set", twin, "--leaderboard", "test.a"});
    // The number in the second row counts levels only: the list holds three other entries first,
    // then b as level 1 and a as level 2.
    const Refusal refusals[] = {
        {"a level outside", {"build-list", list, outside}, 1, "a level must lie inside the build list's folder"},
        {"a level twice", {"build-list", list, "levels/a.json"}, 1, "\"levels/a.json\" is in the build list already, as level 2"},
        {"an id twice", {"build-list", list, "levels/twin.json"}, 1, "its leaderboard \"test.a\" is levels/a.json's already"},
        {"no such level", {"build-list", list, "levels/none.json"}, 1, "levels/none.json: cannot be opened"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const EditorRun run = RunEditor(r.args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
        // Compared after each refusal, so a list that was rewritten in part is traced to the row
        // that did it.
        EXPECT_EQ(ReadAll(list), kept);
    }
    // This level lies outside the build list's folder, so the test removes it itself.
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace qv::test
