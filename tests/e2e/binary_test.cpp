// The real quorvel binary: a headless run from an input file to a dump, and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/binary_fixture.h"
#include "tests/json_test_io.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Each test starts the program through Run, then judges the finished run by its exit status, by
// the text in errors and by which files exist at dump and store. Common() supplies the headless
// flags and the three paths, and a test adds the options it is about. Status 2 goes with options
// refused as written, status 1 with well-formed ones that name a level, file or folder the run
// cannot use.
class Binary : public BinaryTest {
protected:
    // Built from a base-class member, so content must be set by the end of the base constructor;
    // set in SetUp, it would leave this a relative path.
    fs::path input = content / "input.txt";

    std::string Common() {
        // The quotes keep a path with a space in it one argument.
        return "--headless --content \"" + content.string() + "\" --store \"" + store.string() + "\" --dump \"" +
               dump.string() + "\"";
    }
};

TEST_F(Binary, ReplaysAnInputFileAndWritesTheDump) {
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before Run.
    std::ofstream(input) << "# turn the only square once the entry animation is over\n"
                            "45 cell 0 0   # a move\n"
                            "\n"
                            "80 key escape\n";
    ASSERT_EQ(Run(Common() + " --level 4 --frames 200 --input \"" + input.string() + "\""), 0) << Read(errors);
    const auto state = ParsedJson(Read(dump));
    EXPECT_EQ(state["level"], 4);
    EXPECT_EQ(state["board"]["playerMovesNumber"], 1);
    EXPECT_EQ(state["board"]["movesList"], ParsedJson("[[0, 0]]"));
    // Levels count from 3, so level 4 is the second: 4 - 3 + 1 = 2.
    EXPECT_EQ(state["texts"]["PuzzleTitle"]["text"], "#2");
    EXPECT_EQ(state["store"]["Quorvel.LastPlayedPuzzle"], 4);
    EXPECT_EQ(state["quit"], true) << "Escape with the menu closed quits";
    // Frames count from 0: escape comes in frame 80, so frames 0 to 80 make 81, short of the 200
    // allowed.
    EXPECT_EQ(state["frames"], 81) << "the run ends in the frame the game quits";
    for (const char* key : {"puzzleSolved", "CurrentSkin", "menuOpen"}) EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_FALSE(fs::exists(dump.string() + ".tmp"));
    EXPECT_TRUE(fs::exists(store)) << "the store file was written";
}

TEST_F(Binary, RefusesBadCommandLinesAndInputFilesBeforeTheRun) {
    EXPECT_EQ(Run(Common() + " --speed 2"), 2);
    EXPECT_NE(Read(errors).find("unknown option --speed"), std::string::npos) << Read(errors);
    EXPECT_EQ(Run(Common() + " --size 1080by1920"), 2);
    EXPECT_NE(Read(errors).find("--size"), std::string::npos);

    // The first line is valid, so the 2 in the message shows that lines are counted from 1.
    std::ofstream(input) << "10 touch 100 200\n12 tuch 5 5\n";
    EXPECT_EQ(Run(Common() + " --input \"" + input.string() + "\""), 1);
    EXPECT_NE(Read(errors).find("input.txt:2: unknown event 'tuch'"), std::string::npos) << Read(errors);
    std::ofstream(input) << "x release\n";
    EXPECT_EQ(Run(Common() + " --input \"" + input.string() + "\""), 1);
    EXPECT_NE(Read(errors).find("input.txt:1:"), std::string::npos) << Read(errors);
    EXPECT_EQ(Run(Common() + " --dump \"" + (content / "missing" / "dump.json").string() + "\""), 1);
    EXPECT_NE(Read(errors).find("does not exist"), std::string::npos) << Read(errors);
    // Looked at after the last refusal, so one check covers every run above.
    EXPECT_FALSE(fs::exists(dump)) << "no dump from a refused run";
    EXPECT_FALSE(fs::exists(store)) << "no store from a refused run";
}

TEST_F(Binary, RefusalsSayTheLimitAndTheReason) {
    struct Refusal {
        std::string args;
        int status;
        std::string says;
    };
    const std::string missing = (content / "nofile.txt").string();
    // Rows without Common() lack --headless and meet the window's limits; 540x16385 is one past
    // the height limit.
    const Refusal refusals[] = {
        {Common() + " --size 20000x100", 2, "each from 1 to 16384"},
        {Common() + " --size 0x100", 2, "each from 1 to 16384"},
        // A window's size is in points, and one too small for its text is refused.
        {"--size 1x1", 2, "the window's size in points WxH, from 270x480"},
        {"--size 540x16385", 2, "to 16384x16384"},
        {Common() + " --level 999", 1, "--level 999: the levels are 3 to 5 "},
        {Common() + " --level 0", 1, "--level 0: the levels are 3 to 5 "},
        {Common() + " --input \"" + missing + "\"", 1, "the input file " + missing + " cannot be opened: No such file"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.args);
        EXPECT_EQ(Run(r.args), r.status);
        EXPECT_NE(Read(errors).find(r.says), std::string::npos) << Read(errors);
    }
    EXPECT_FALSE(fs::exists(store)) << "no store from a refused run";
}

TEST_F(Binary, RefusesABrokenLevelNamingTheFile) {
    // Replaces the level's text with JSON cut off inside an object, which cannot parse.
    std::ofstream(content / "levels" / "first.json") << "{\"objects\": [ {\"name\": \"Level\", \"tag\": \"Puzzle\",";
    EXPECT_EQ(Run(Common()), 1);
    EXPECT_NE(Read(errors).find("first.json"), std::string::npos) << Read(errors);
    EXPECT_FALSE(fs::exists(dump));
}

}  // namespace
}  // namespace qv::test
