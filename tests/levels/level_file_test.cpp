// The level file: what it builds, what it refuses and where, what the editor writes, and old files
// in the object form refused on load and converted by the editor.
#include <fstream>

#include "session/game_content.h"
#include "content/json_text.h"
#include "content/scene_reader.h"
#include "content/scene_writer.h"
#include "engine/object.h"
#include "content/scene_template.h"
#include "engine/renderers.h"
#include "game/board/dot_factory.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"
#include "game/level_file/level_form.h"
#include "game/screen/tutorial.h"
#include "tests/levels/level_test_support.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/level_session.h"

namespace qv::test {
namespace {

// 3 x 2, a hole at the top right, the top-left moving dot off its colour, one cell and one moving
// dot listed, and an object of the level's own that the tutorial names.
Json SmallLevel() {
    // Rows run from the top while cells count y from the bottom, so on this board two rows high
    // the first row is y = 1 and the second y = 0. "V" over "P" at the top left is therefore the
    // moving dot at (0, 1) on a square of another colour. The "unmatched" list shows both ways to
    // name a dot: a bare pair [1, 0] is the square dot of that cell, {"moving": [0, 1]} the moving
    // one. There is no par, solution or chapter here; the tests that want them add them to their
    // own copy.
    return ParseJson(R"({
      "level": {
        "size": [3, 2], "seed": 12, "findSeed": true,
        "unmatched": [[1, 0], {"moving": [0, 1]}],
        "leaderboard": "test.small",
        "tutorial": {"texts": ["Level/Tutorial/Text 1"], "circles": []},
        "moving": ["V G .", "R B Y"],
        "square": ["P G .", "R B Y"]
      },
      "objects": [{"name": "Tutorial", "children": [
        {"name": "Text 1", "components": [{"type": "RectTransform"}, {"type": "UIText", "text": "Hi"}]}]}]
    })").value;
}

// Goes through text, so a test may change the Json freely and still exercise the same reading of a
// file's contents. The name given here is what the errors begin with, and the refusal test looks
// for it.
SceneLoad Read(const Json& level) { return ReadScene(FormatJson(level), "small.json", GameComponents()); }

// A miss is recorded as a failure and the parent handed back, because a fatal ASSERT cannot be
// used in a function that returns a value. After a miss the caller goes on with the parent, so
// later failures in the same test may only follow from the first.
const Object& Child(const Object& parent, const std::string& name) {
    const Object* child = parent.FindChild(name);
    EXPECT_NE(child, nullptr) << name;
    return child ? *child : parent;
}

TEST(LevelFile, BuildsTheLevelsSceneWithItsBoardDotsTemplatesAndObjects) {
    const SceneLoad load = Read(SmallLevel());
    ASSERT_TRUE(load) << load.error;
    // Fatal, since the next line takes the first root and would have nothing to refer to in an
    // empty scene.
    ASSERT_EQ(load.scene->roots().size(), 1u);
    const Object& root = *load.scene->roots().front();
    EXPECT_EQ(root.name, "Level");
    EXPECT_EQ(root.tag, "Puzzle");
    // The order counts as well as the number: the checks below take the templates at index 0 and
    // the level's own object at index 2, after the board.
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_FALSE(root.children()[0]->activeSelf()) << "the templates are not dots of the level";
    EXPECT_EQ(root.children()[2]->name, "Tutorial");

    const Object& board = Child(root, "Board");
    const PuzzleMaker& maker = *board.GetComponent<PuzzleMaker>();
    EXPECT_EQ(maker.Width, 3);
    EXPECT_EQ(maker.Height, 2);
    EXPECT_EQ(maker.RandomSeed, 12);
    EXPECT_TRUE(maker.findSeed);
    EXPECT_EQ(maker.leaderboard, "test.small");
    EXPECT_EQ(maker.MovingDot->object().Path(), "Level/Templates/MovingDot");
    // Fatal because both entries are indexed next. Their order is that of the file's list, and the
    // two paths show the bare pair resolved to a square dot and the "moving" entry to a moving
    // dot.
    ASSERT_EQ(maker.dotsMustHaveDiffColorAfterShuffle.size(), 2u);
    EXPECT_EQ(maker.dotsMustHaveDiffColorAfterShuffle[0]->object().Path(), "Level/Board/Square 1 0");
    EXPECT_EQ(maker.dotsMustHaveDiffColorAfterShuffle[1]->object().Path(), "Level/Board/Moving 0 1");
    const Tutorial* tutorial = board.GetComponent<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->TutorialTexts.size(), 1u);
    // The file gives the tutorial only a path, "Level/Tutorial/Text 1". Finding "Hi" behind it
    // shows the path was resolved to the text component of the object listed under "objects".
    EXPECT_EQ(tutorial->TutorialTexts[0]->text, "Hi");

    // Rows from the top: cell (0, 1) is the first letter of the first row, (2, 1) the hole.
    const struct {
        const char* name;
        // Both dots of a cell share x and y, the column and the row from the bottom; z tells the
        // layers apart, 0 for a moving dot and -4 for a square one.
        float x, y, z;
        DotColor color;
    } dots[] = {{"Moving 0 0", 0, 0, 0, DotColor::Red},  {"Square 0 0", 0, 0, -4, DotColor::Red},
                {"Moving 0 1", 0, 1, 0, DotColor::Purple}, {"Square 0 1", 0, 1, -4, DotColor::Pink},
                {"Moving 1 0", 1, 0, 0, DotColor::Blue}, {"Square 1 1", 1, 1, -4, DotColor::Green},
                {"Moving 2 0", 2, 0, 0, DotColor::Yellow}};
    for (const auto& d : dots) {
        SCOPED_TRACE(d.name);
        const Object& dot = Child(board, d.name);
        EXPECT_EQ(dot.position, (Vec3{d.x, d.y, d.z}));
        EXPECT_EQ(dot.GetComponent<Dot>()->MyColor, d.color);
    }
    // The 3 x 2 board has six cells, one of them a hole, so 5 x 2 = 10 children. The table above
    // names seven of these; the count catches a dot too many or too few among the rest.
    EXPECT_EQ(board.children().size(), 10u) << "five cells of two dots, none on the hole";
    EXPECT_EQ(board.FindChild("Moving 2 1"), nullptr);
    EXPECT_EQ(maker.par, 0) << "a file without a par reads as none";
    EXPECT_FALSE(maker.parProved);
}

// Each dot a level builds is the editor's standard dot of its colour and layer, field for field as
// the scene writer sees both, so the level layout's own short form of it leaves out only defaults.
TEST(LevelFile, EachDotIsTheStandardDotOfItsColourAndLayer) {
    const SceneLoad load = Read(SmallLevel());
    ASSERT_TRUE(load) << load.error;
    const Object& root = *load.scene->roots().front();
    TemplateWorld home;
    // Makes the dot to compare with from the colour, cell and layer of the dot that was read, so a
    // wrong colour or place is not noticed here; the test above checks those on sample dots. What
    // this one compares is every other field that the dump writes.
    auto standard = [&](const Object& dot, bool moving) {
        const Dot& colored = *dot.GetComponent<Dot>();
        auto made = MakeDotObject(home.world, colored.MyColor, static_cast<int>(dot.position.x),
                                  static_cast<int>(dot.position.y), moving);
        // The name and the material's colour are set by hand to bring the made dot level with a
        // read one before the dump. The colour comes from the made dot's own component, not from
        // the dot under test, so a wrong material colour in the level still shows as a difference.
        made->name = dot.name;
        made->GetComponent<MeshRenderer>()->material.color = made->GetComponent<Dot>()->Color;
        return DumpObject(*made, GameComponents());
    };
    int compared = 0;
    for (const char* parent : {"Board", "Templates"})
        for (const auto& dot : Child(root, parent).children()) {
            SCOPED_TRACE(dot->name);
            // The layer is told by the component, not by the name or by z, so the same test serves
            // for the board's dots and the templates.
            const bool moving = dot->GetComponent<MoveDot>() != nullptr;
            const Json read = DumpObject(*dot, GameComponents());
            EXPECT_EQ(read, standard(*dot, moving));
            ++compared;
        }
    // Guards against a comparison that passes because a loop ran over nothing: 5 cells x 2 dots on
    // the board and one template for each layer make 12.
    EXPECT_EQ(compared, 12) << "ten board dots and two templates";
}

TEST(LevelFile, ThePar) {
    Json level = SmallLevel();
    level["level"]["par"] = 7;
    level["level"]["parProved"] = true;
    const SceneLoad load = Read(level);
    ASSERT_TRUE(load) << load.error;
    const Object& board = Child(*load.scene->roots().front(), "Board");
    EXPECT_EQ(board.GetComponent<PuzzleMaker>()->par, 7);
    EXPECT_TRUE(board.GetComponent<PuzzleMaker>()->parProved);
    const LevelText text = WriteLevelText(*load.scene->roots().front(), GameComponents(), "small.json");
    ASSERT_TRUE(text.error.empty()) << text.error;
    // Looks for the two keys as one piece of text, so their order, the line break and the indent
    // of four spaces are part of what is checked.
    EXPECT_NE(text.text.find("\"par\": 7,\n    \"parProved\": true,"), std::string::npos) << text.text;
}

// Par's way and the chapter are read into the board and written back as the file says them; a file
// without them, as every older one, reads as none.
TEST(LevelFile, TheSolutionAndTheChapterComeBackAsWritten) {
    Json level = SmallLevel();
    level["level"]["par"] = 2;
    // Two squares, agreeing with the par of 2. The board keeps them flat, column then row for each
    // move, so [[1, 0], [0, 0]] becomes 1, 0, 0, 0; the writer has to pair them up again.
    level["level"]["solution"] = {{1, 0}, {0, 0}};
    level["level"]["chapter"] = "Holes";
    const SceneLoad load = Read(level);
    ASSERT_TRUE(load) << load.error;
    const PuzzleMaker& maker = *Child(*load.scene->roots().front(), "Board").GetComponent<PuzzleMaker>();
    EXPECT_EQ(maker.solution, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(maker.chapter, "Holes");
    const LevelText text = WriteLevelText(*load.scene->roots().front(), GameComponents(), "small.json");
    ASSERT_TRUE(text.error.empty()) << text.error;
    EXPECT_NE(text.text.find("\"solution\": [[1, 0], [0, 0]],\n    \"chapter\": \"Holes\","), std::string::npos)
        << text.text;

    const SceneLoad old = Read(SmallLevel());
    ASSERT_TRUE(old) << old.error;
    const PuzzleMaker& none = *Child(*old.scene->roots().front(), "Board").GetComponent<PuzzleMaker>();
    EXPECT_TRUE(none.solution.empty());
    EXPECT_TRUE(none.chapter.empty());
    const LevelText plain = WriteLevelText(*old.scene->roots().front(), GameComponents(), "small.json");
    // Searches the whole text, so a key written with an empty value would fail too: a level
    // without a solution or chapter must be written without the keys.
    EXPECT_EQ(plain.text.find("solution"), std::string::npos);
    EXPECT_EQ(plain.text.find("chapter"), std::string::npos);
}

// One mistake: the name shown on failure, the edit that makes it in an otherwise good level, and
// the start of the error expected. The message need not be whole, as it is searched for within the
// error, so an entry may stop before wording that it does not mean to pin.
struct Refusal {
    const char* what;
    std::function<void(Json&)> change;
    const char* message;  // after "small.json: "
};

TEST(LevelFile, RefusesAMistakeAtItsPlaceInTheFile) {
    // The path in each message counts list entries from 0, while the cell counts y from the
    // bottom. "R X Y" put in moving row 1 is reported at /level/moving/1 as cell (1, 0), and row 0
    // holds the cells with y = 1. The place named is not always the one edited: the extra "R" in
    // the moving rows is reported at /level/square/0, where the square dot is lacking. A new entry
    // should make only one mistake, or the error found may be that of another.
    const Refusal refusals[] = {
        {"unknown key", [](Json& j) { j["level"]["leaderbord"] = "x"; },
         "/level/leaderbord: unknown key \"leaderbord\" (did you mean \"leaderboard\"?)"},
        {"no size", [](Json& j) { j["level"].erase("size"); }, "/level: a level needs its \"size\""},
        {"side too long", [](Json& j) { j["level"]["size"] = {65, 2}; }, "/level/size: the board's sides must be"},
        {"a row short", [](Json& j) { j["level"]["square"][1] = "R B"; },
         "/level/square/1: the row has 2 cells; the board is 3 wide"},
        {"a row too many", [](Json& j) { j["level"]["moving"].push_back("R R R"); },
         "/level/moving: expected the board's 2 rows"},
        {"unknown letter", [](Json& j) { j["level"]["moving"][1] = "R X Y"; },
         "/level/moving/1: cell (1, 0) holds \"X\""},
        {"a dot over a hole", [](Json& j) { j["level"]["moving"][0] = "V G R"; },
         "/level/square/0: cell (2, 1) has a moving dot but no square dot"},
        {"a listed hole", [](Json& j) { j["level"]["unmatched"][0] = {2, 1}; }, "/level/unmatched/0: cell (2, 1) is a hole"},
        {"a listed cell off the board", [](Json& j) { j["level"]["unmatched"][1] = {{"moving", {3, 0}}}; },
         "/level/unmatched/1/moving: cell (3, 0) is not on the 3 x 2 board"},
        {"a listed cell one row past the top", [](Json& j) { j["level"]["unmatched"][0] = {0, 2}; },
         "/level/unmatched/0: cell (0, 2) is not on the 3 x 2 board"},
        {"a listed cell below the board", [](Json& j) { j["level"]["unmatched"][0] = {1, -1}; },
         "/level/unmatched/0: cell (1, -1) is not on the 3 x 2 board"},
        {"a seed in words", [](Json& j) { j["level"]["seed"] = "twelve"; }, "/level/seed: expected a whole number"},
        {"a seed past 63 bits", [](Json& j) { j["level"]["seed"] = UINT64_MAX; },
         "/level/seed: expected a whole number, found the number 18446744073709551615"},
        {"a par in decimals past any whole number", [](Json& j) { j["level"]["par"] = 2.9e40; },
         "/level/par: expected a whole number, found the number 2.9e+40"},
        {"a par below 0", [](Json& j) { j["level"]["par"] = -1; }, "/level/par: the par is a number of moves, 0 or more"},
        {"a par proved in words", [](Json& j) { j["level"]["parProved"] = "yes"; }, "/level/parProved: expected true or false"},
        {"a par proved without a par", [](Json& j) { j["level"]["parProved"] = true; },
         "/level/parProved: the level has no \"par\" to be proved"},
        {"a solution of cells in words", [](Json& j) { j["level"]["solution"] = "1,0"; },
         "/level/solution: expected a list of squares"},
        {"a solution square of three numbers", [](Json& j) { j["level"]["solution"] = {{0, 0}, {1, 0, 0}}; },
         "/level/solution/1: expected a square [column, row]"},
        // The 3 x 2 board's squares have their bottom-left cells at (0, 0) and (1, 0) only.
        {"a solution square past the right side", [](Json& j) { j["level"]["solution"] = {{2, 0}}; },
         "/level/solution/0: no square of the 3 x 2 board has its bottom-left cell at (2, 0)"},
        {"a solution square past the top", [](Json& j) { j["level"]["solution"] = {{0, 1}}; },
         "/level/solution/0: no square of the 3 x 2 board has its bottom-left cell at (0, 1)"},
        {"a solution square below the board", [](Json& j) { j["level"]["solution"] = {{0, -1}}; },
         "/level/solution/0: no square of the 3 x 2 board has its bottom-left cell at (0, -1)"},
        {"an empty chapter name", [](Json& j) { j["level"]["chapter"] = ""; },
         "/level/chapter: expected the name of the chapter the level opens"},
        {"a chapter as a number", [](Json& j) { j["level"]["chapter"] = 3; },
         "/level/chapter: expected the name of the chapter the level opens"},
        {"a tutorial path to nothing", [](Json& j) { j["level"]["tutorial"]["texts"][0] = "Level/Tutorial/Text 9"; },
         "/level/tutorial/texts/0: no object has the path \"Level/Tutorial/Text 9\""},
        {"a wrong field in an object", [](Json& j) { j["objects"][0]["children"][0]["components"][1]["fontSize"] = "big"; },
         "/objects/0/children/0/components/1/fontSize: expected"},
        {"a second board among the objects",
         [](Json& j) { j["objects"].push_back({{"name", "Extra"}, {"components", {{{"type", "PuzzleMaker"}}}}}); },
         "/objects/1/components/0 (Level/Extra): a level has one board"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        // A fresh level for each entry, so that one mistake does not carry over into the next.
        Json level = SmallLevel();
        r.change(level);
        const SceneLoad load = Read(level);
        ASSERT_FALSE(load);
        EXPECT_NE(load.error.find(std::string("small.json: ") + r.message), std::string::npos) << load.error;
    }
}

using LevelFileOnDisk = ScratchFolder;

// A level as older builds saved it: the general object form of a level file's scene.
std::string ObjectFormOf(const Json& level) {
    // Also serves as a common form for comparing levels: two level texts that build the same scene
    // give the same object form, however each was written.
    const SceneLoad load = Read(level);
    EXPECT_TRUE(load) << load.error;
    return WriteSceneText({load.scene->roots().front().get()}, GameComponents(), "old.json").text;
}

TEST_F(LevelFileOnDisk, AnOldObjectFormFileIsRefusedNamingItAndConvertedByTheEditor) {
    Json level = SmallLevel();
    level["level"].erase("findSeed");
    const std::string old = Path("old.json");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded below.
    std::ofstream(old) << ObjectFormOf(level);

    const SceneLoad game = LoadScene(old, GameComponents());
    ASSERT_FALSE(game);
    EXPECT_NE(game.error.find(old + ": "), std::string::npos) << game.error;
    EXPECT_NE(game.error.find("quorvel-level convert " + old), std::string::npos) << game.error;
    // These run before the conversion because converting rewrites the file in place; afterwards
    // there would be no old form left to refuse.
    EXPECT_EQ(RunEditor({"validate", old}).status, 1);
    EXPECT_EQ(RunEditor({"paint", old, "0", "0", "Blue"}).status, 1);

    Ok({"convert", old});
    const std::string converted = ReadAll(old);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the level layout.
    EXPECT_EQ(converted.rfind("{\n  \"level\": {\n", 0), 0u) << converted;
    // The same objects as the level it was made from, and what the editor itself writes.
    EXPECT_EQ(ObjectFormOf(ParseJson(converted).value), ObjectFormOf(level));
    EXPECT_EQ(editor::LevelSession::Open(old)->Text(), converted);
    // Converting twice does no harm: the second run still ends with status 0 and only says there
    // was nothing to convert.
    EXPECT_NE(Ok({"convert", old}).out.find("a level file already"), std::string::npos);
}

// The editor makes boards up to 64 cells a side; the game reads each it makes.
TEST_F(LevelFileOnDisk, TheLongestSidesTheEditorMakesAreRead) {
    for (const auto& [width, height] : {std::pair{"64", "2"}, {"2", "64"}}) {
        const std::string level = Path(std::string(width) + "x" + height + ".json");
        SCOPED_TRACE(level);
        Ok({"new", width, height, "--colors", "2", "--out", level});
        // Compares the whole output, so a warning printed beside the "ok" would fail as well.
        EXPECT_EQ(Ok({"validate", level}).out, level + ": ok\n");
        const SceneLoad game = LoadScene(level, GameComponents());
        ASSERT_TRUE(game) << game.error;
        const PuzzleMaker& board = *Child(*game.scene->roots().front(), "Board").GetComponent<PuzzleMaker>();
        // 64 x 2 and 2 x 64 both give 128, so one check serves either way round. The refusal of a
        // side of 65 above covers the other edge of the same limit.
        EXPECT_EQ(board.Width * board.Height, 128);
    }
}

TEST_F(LevelFileOnDisk, ConvertRefusesWhatTheLevelFileCouldNotRebuildAndLeavesTheFile) {
    std::string text = ObjectFormOf(SmallLevel());
    const std::string scale = "\"scale\": 0.5";
    // Changes the last match only. If the writer stopped writing this scale, the search would find
    // nothing and the replace would throw, so the test cannot quietly go on with an unchanged
    // file.
    text.replace(text.rfind(scale), scale.size(), "\"scale\": 0.75");  // one moving dot unlike the others
    const std::string old = Path("odd.json");
    std::ofstream(old) << text;
    const EditorRun run = RunEditor({"convert", old});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("scale"), std::string::npos) << run.err;
    // The command writes over its input when it succeeds, so a refusal has to come before anything
    // is written; the file must be the same to the byte.
    EXPECT_EQ(ReadAll(old), text);
}

TEST(LevelFile, EachShippedLevelIsExactlyWhatTheEditorWritesAndSmall) {
    std::uintmax_t total = 0;
    for (const auto& path : ShippedLevels()) {
        SCOPED_TRACE(path.filename().string());
        const std::string file = ReadAll(path);
        // Opening a level and writing it again must give the same bytes, so an edit in the editor
        // changes only the lines it is about. A change to the writer's layout means writing the
        // shipped levels again.
        EXPECT_EQ(editor::LevelSession::Open(path)->Text(), file);
        EXPECT_LE(file.size(), 4096u);
        total += file.size();
    }
    // The total is a tighter limit than the one for each file once there are more than 25 levels,
    // as 25 x 4096 is already 102400 bytes.
    EXPECT_LE(total, 100u * 1024);
}

}  // namespace
}  // namespace qv::test
