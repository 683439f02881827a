// What the editor refuses: each bad command line or impossible edit gets one clear message and
// its exit status, and leaves the level's file exactly as it was.
#include <functional>

#include "content/json_text.h"
#include "content/scene_reader.h"
#include "content/scene_writer.h"
#include "tools/level_editor/level_session.h"
#include "session/game_content.h"
#include "tests/levels/level_test_support.h"

namespace qv::test {
namespace {

// Each test gets a fresh 3 x 3 level with one hole and compares the file, byte for byte, with the
// text read just after it was made. Most refusals come from one table of command lines; the
// remaining tests build a broken or unusual file of their own, run the editor on it and check the
// status, the message and, where an edit was tried, that nothing on disk changed.
class Refusals : public ScratchFolder {
protected:
    // The hole at (2, 2) leaves 9 - 1 = 8 dots. The table below relies on both numbers, so a
    // change of size or hole here changes the messages it expects.
    void SetUp() override {
        ScratchFolder::SetUp();
        level = Path("level.json");
        Ok({"new", "3", "3", "--colors", "3", "--out", level});
        Ok({"hole", level, "2", "2"});
        // Read only after both commands have run, so the text compared against already holds the
        // hole.
        before = ReadAll(level);
    }

    // Runs `args` with "LEVEL" standing for the level's path.
    EditorRun Refused(std::vector<std::string> args) {
        // Only an argument that is exactly "LEVEL" is replaced. The list is taken by value, so the
        // table's own rows keep the placeholder and can still be tested for it afterwards.
        for (std::string& arg : args)
            if (arg == "LEVEL") arg = level;
        return RunEditor(args);
    }

    std::string level, before;
};

// One row of the table: `says` is a piece the error output must contain, not the whole message,
// and `status` must match exactly.
struct Refusal {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* says;
};

// The rows share one level file with no reset between them, which works because each must leave it
// untouched. A row that did change it would make the rows after it fail as well, so look at the
// first failure.
TEST_F(Refusals, EachSaysWhyAndLeavesTheLevelAsItWas) {
    std::string tooLong;
    // "many words " has 11 characters, so the text comes to 660.
    for (int k = 0; k < 60; ++k) tooLong += "many words ";
    // Several rows depend on the fixture's hole. The square at (1, 1) covers (1, 1), (2, 1), (1,
    // 2) and (2, 2), and the last of these is the hole, so it cannot turn. Asking for 9 unmatched
    // dots is one more than the 8 there are.
    const Refusal refusals[] = {
        {"no command", {}, 2, "Usage: quorvel-level COMMAND"},
        {"an unknown command", {"pain", "LEVEL"}, 2, "unknown command \"pain\" (did you mean \"paint\"?)"},
        {"a board too narrow", {"new", "1", "3", "--colors", "2"}, 2, "W must be from 2 to 64, not 1"},
        {"seven colours", {"new", "3", "3", "--colors", "7"}, 2, "--colors must be from 2 to 6, not 7"},
        {"one colour", {"new", "3", "3", "--colors", "1"}, 2, "--colors must be from 2 to 6, not 1"},
        {"no colours", {"new", "3", "3"}, 2, "missing --colors N"},
        {"a misspelt option",
         {"new", "3", "3", "--colours", "2"},
         2,
         "unknown option --colours (did you mean \"--colors\"?)"},
        {"an option without its value", {"new", "3", "3", "--colors"}, 2, "--colors needs a value"},
        {"a file in the way",
         {"new", "3", "3", "--colors", "2", "--out", "LEVEL"},
         1,
         "the file exists already; give --force"},
        {"a cell off the board",
         {"paint", "LEVEL", "3", "0", "Red"},
         1,
         "cell (3, 0) is outside the 3 x 3 board (columns 0 to 2, rows 0 to 2)"},
        {"an unknown colour",
         {"paint", "LEVEL", "0", "0", "Bleu"},
         1,
         "unknown colour \"Bleu\" (did you mean \"Blue\"?)"},
        {"an unknown layer", {"paint", "LEVEL", "0", "0", "Red", "--layer", "top"}, 1, "unknown layer \"top\""},
        {"painting a hole", {"paint", "LEVEL", "2", "2", "Red"}, 1, "cell (2, 2) is a hole"},
        {"a hole twice", {"hole", "LEVEL", "2", "2"}, 1, "cell (2, 2) is a hole already"},
        {"filling dots", {"fill", "LEVEL", "0", "0", "Red"}, 1, "cell (0, 0) is not a hole"},
        {"not a number", {"hole", "LEVEL", "x", "0"}, 2, "I must be a whole number, not \"x\""},
        {"an argument too many", {"hole", "LEVEL", "0", "0", "0"}, 2, "unexpected argument \"0\""},
        {"nothing to set", {"set", "LEVEL"}, 2, "nothing to set"},
        {"a hole to start unmatched", {"set", "LEVEL", "--unmatched", "0,0;2,2"}, 1, "cell (2, 2) is a hole"},
        {"a cell listed twice", {"set", "LEVEL", "--unmatched", "1,1;1,1"}, 1, "cell (1, 1) is listed twice"},
        {"a malformed cell", {"set", "LEVEL", "--unmatched", "1;2"}, 2, "--unmatched must be written I,J"},
        {"a control character", {"set", "LEVEL", "--leaderboard", "a\tb"}, 1, "holds a control character"},
        {"more unmatched than dots",
         {"find-seed", "LEVEL", "--min-unmatched", "9"},
         1,
         "the board has 8 dots: 9 cannot start unmatched"},
        {"moves backwards",
         {"find-seed", "LEVEL", "--moves", "5-2"},
         2,
         "--moves must run from a number up to a larger one"},
        {"a square touching the hole",
         {"tutorial", "LEVEL", "add-circle", "--square", "1,1"},
         1,
         "the square at (1, 1) cannot turn"},
        {"a circle without a place",
         {"tutorial", "LEVEL", "add-circle"},
         2,
         "say where: --cell, --square, --element, --at"},
        {"a text in two places",
         {"tutorial", "LEVEL", "add-text", "Hi", "--above", "--below"},
         2,
         "give one of --above and --below, not both"},
        {"a circle's place for a text",
         {"tutorial", "LEVEL", "add-text", "Hi", "--cell", "1,1"},
         2,
         "--cell is not for add-text"},
        {"an empty text", {"tutorial", "LEVEL", "add-text", " "}, 1, "a tutorial text cannot be empty"},
        {"a text too long", {"tutorial", "LEVEL", "add-text", tooLong}, 1, "the text does not fit above the board"},
        {"a text off the screen",
         {"tutorial", "LEVEL", "add-text", "Hi", "--at", "540,1910"},
         1,
         "would reach off the 1080 x 1920 screen"},
        {"an unknown element",
         {"tutorial", "LEVEL", "add-circle", "--element", "MenuButon"},
         1,
         "no element \"MenuButon\" (did you mean \"MenuButton\"?)"},
        {"an unknown action", {"tutorial", "LEVEL", "remove"}, 2, "unknown tutorial action \"remove\""},
        {"a missing level", {"info", "missing.json"}, 1, "missing.json: cannot be opened"},
        {"a picture without a file", {"render", "LEVEL"}, 2, "missing --png OUT"},
        {"a screen of no size",
         {"render", "LEVEL", "--png", "out.png", "--size", "0x10"},
         2,
         "--size must be from 1x1"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const EditorRun run = Refused(r.args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
        // The first letter is left out so that both "Usage" and "usage" match. The row with no
        // arguments is skipped here because its own `says` already asks for the usage.
        if (r.status == 2 && !r.args.empty()) {
            EXPECT_NE(run.err.find("sage: quorvel-level"), std::string::npos) << "a bad command line shows the usage";
        }
        // This looks at the row's arguments, where the placeholder still stands. The status 1 rows
        // for "new" and for the missing level have something else in second place and are skipped.
        if (r.status == 1 && r.args.size() > 1 && r.args[1] == "LEVEL") {
            // rfind with position 0 can match only at the very start, so a result of 0 means the
            // message begins with the path.
            EXPECT_EQ(run.err.rfind(level + ": ", 0), 0u) << "a refused edit names its file: " << run.err;
        }
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(ReadAll(level), before);
    }
    // Counted once after the whole table: level.json must be the only entry, so a picture, a
    // second level or a leftover temporary file from any row would show up here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no other file was left behind";
}

// The seed search has to run through its whole range and then give up, unlike the table's
// find-seed rows, which are refused for what they ask.
TEST_F(Refusals, ALevelWithNoSeedToFindStaysAsItWas) {
    // A 2 x 2 board turns its one square 16 times: every seed leaves it solved.
    const std::string small = Path("small.json");
    Ok({"new", "2", "2", "--colors", "2", "--out", small});
    // This level has its own text to compare with, since `before` belongs to the fixture's other
    // file.
    const std::string made = ReadAll(small);
    const EditorRun run = RunEditor({"find-seed", small, "--min-unmatched", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find(small + ": no seed from 0 to 99,999 that leaves the listed cells and at least 1 cell unmatched; "
                             "the level is unchanged"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(ReadAll(small), made);
}

TEST_F(Refusals, AFileTheGameRefusesGetsTheGamesMessage) {
    JsonParse json = ParseJson(before);
    // Stops here on a parse error, because the next line indexes into the parsed value.
    ASSERT_FALSE(json.error);
    // The first row of "square" is the top one, j = 2: its third letter is the cell (2, 2) that
    // the game's message names below.
    json.value["level"]["square"][0] = "R Y B";  // a ring on the hole, with no dot to sit on it
    const std::string broken = Path("broken.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(broken) << FormatJson(json.value);
    const std::string game = LoadScene(broken, GameComponents()).error;
    // Makes sure that the game refuses the file for the intended reason; otherwise the comparison
    // below could pass on some unrelated error.
    ASSERT_NE(game.find("/level/moving/0: cell (2, 2) has a square dot but no moving dot"), std::string::npos) << game;
    // One command that only reads and one that edits: both must stop at loading and print the
    // game's message unchanged, with just a newline added.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"validate", broken}, std::vector<std::string>{"paint", broken, "1", "1", "Red"}}) {
        const EditorRun run = RunEditor(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, game + "\n");
    }
}

TEST_F(Refusals, AMisspeltKeyIsMatchedWithTheKeyItWasMeantFor) {
    // Two letters swapped are one slip, not two: "sede" is "seed", though "size" is as near by
    // replacing letters.
    const std::string misspelt = Path("misspelt.json");
    std::string text = before;
    // The quotes are part of the search, so a longer word that merely contains seed cannot match.
    // They also make up the 6 characters replaced below.
    const auto at = text.find("\"seed\"");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 6, "\"sede\"");
    std::ofstream(misspelt) << text;
    const EditorRun run = RunEditor({"validate", misspelt});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("unknown key \"sede\" (did you mean \"seed\"?)"), std::string::npos) << run.err;
}

TEST_F(Refusals, ALevelMustKeepEverythingUnderItsOneTaggedRoot) {
    // Only the object form of older builds can hold a second root: converting it is refused.
    const auto session = editor::LevelSession::Open(level);
    // Writing the session's root as a scene gives the object form, whose "objects" list holds that
    // one root at index 0. The object pushed next is therefore the /objects/1 of the expected
    // message.
    JsonParse json = ParseJson(WriteSceneText({&session->root()}, GameComponents(), level).text);
    json.value["objects"].push_back({{"name", "Stray"}});
    const std::string stray = Path("stray.json");
    std::ofstream(stray) << FormatJson(json.value);
    const std::string old = ReadAll(stray);
    // Even validate does not take the object form as it is: its message must give the convert
    // command to run, with this file's path.
    EXPECT_NE(RunEditor({"validate", stray}).err.find("quorvel-level convert " + stray), std::string::npos);
    const EditorRun run = RunEditor({"convert", stray});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, stray +
                           ": /objects/1 (Stray): a level keeps everything under its one root; this object would "
                           "stay on after the level is left\n");
    EXPECT_EQ(ReadAll(stray), old);
}

TEST_F(Refusals, ASaveThatCannotBeWrittenLeavesNothingBehind) {
    // The folder "missing" does not exist, and the refused save must not create it on the way.
    const std::string nowhere = Path("missing/level.json");
    const EditorRun run = RunEditor({"new", "3", "3", "--colors", "2", "--out", nowhere});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(nowhere + ": cannot be written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace qv::test
