// The real quorvel binary: a headless run from an input file to a dump, and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/e2e/binary_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Adds an input file and a shared set of options to the content folder and captured errors of
// BinaryTest. Base members are built before those of this class, so content already exists when
// input is derived from it.
class Binary : public BinaryTest {
protected:
    fs::path input = content / "input.txt";

    // The paths are quoted because the command goes through a shell. Tests append their own
    // options after these.
    std::string Common() {
        return "--headless --content \"" + content.string() + "\" --store \"" + store.string() + "\" --dump \"" +
               dump.string() + "\"";
    }
};

TEST_F(Binary, ReplaysAnInputFileAndWritesTheDump) {
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the binary starts.
    std::ofstream(input) << "# turn the only square once the entry animation is over\n"
                            "45 cell 0 0   # a move\n"
                            "\n"
                            "80 key escape\n";
    // Levels begin at build index 3, so 4 is the second one, titled "#2". The 200 frames are only
    // an upper limit: frames count from 0, so Escape in frame 80 ends the run after 81.
    ASSERT_EQ(Run(Common() + " --level 4 --frames 200 --input \"" + input.string() + "\""), 0) << Read(errors);
    const auto state = nlohmann::json::parse(Read(dump));
    EXPECT_EQ(state["level"], 4);
    EXPECT_EQ(state["board"]["playerMovesNumber"], 1);
    EXPECT_EQ(state["board"]["movesList"], nlohmann::json::parse("[[0, 0]]"));
    EXPECT_EQ(state["texts"]["PuzzleTitle"]["text"], "#2");
    EXPECT_EQ(state["store"]["Quorvel.LastPlayedPuzzle"], 4);
    EXPECT_TRUE(state["quit"]) << "Escape with the menu closed quits";
    EXPECT_EQ(state["frames"], 81) << "the run ends in the frame the game quits";
    for (const char* key : {"puzzleSolved", "CurrentSkin", "menuOpen"}) EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_FALSE(fs::exists(dump.string() + ".tmp"));
    EXPECT_TRUE(fs::exists(store)) << "the store file was written";
}

TEST_F(Binary, RefusesBadCommandLinesAndInputFilesBeforeTheRun) {
    // Status 2 stands for a bad command line; 1 stands for a file or folder that cannot be used.
    // Each run overwrites the captured errors, so every search sees the latest run only.
    EXPECT_EQ(Run(Common() + " --speed 2"), 2);
    EXPECT_NE(Read(errors).find("unknown option --speed"), std::string::npos) << Read(errors);
    EXPECT_EQ(Run(Common() + " --size 1080by1920"), 2);
    EXPECT_NE(Read(errors).find("--size"), std::string::npos);

    // The valid first line makes the expected number 2 prove that lines are counted from 1.
    std::ofstream(input) << "10 touch 100 200\n12 tuch 5 5\n";
    EXPECT_EQ(Run(Common() + " --input \"" + input.string() + "\""), 1);
    EXPECT_NE(Read(errors).find("input.txt:2: unknown event 'tuch'"), std::string::npos) << Read(errors);
    std::ofstream(input) << "x release\n";
    EXPECT_EQ(Run(Common() + " --input \"" + input.string() + "\""), 1);
    EXPECT_NE(Read(errors).find("input.txt:1:"), std::string::npos) << Read(errors);
    // Common already names a usable dump, so this refusal also shows that the later --dump is
    // taken into account.
    EXPECT_EQ(Run(Common() + " --dump \"" + (content / "missing" / "dump.json").string() + "\""), 1);
    EXPECT_NE(Read(errors).find("does not exist"), std::string::npos) << Read(errors);
    EXPECT_FALSE(fs::exists(dump)) << "no dump from a refused run";
    EXPECT_FALSE(fs::exists(store)) << "no store from a refused run";
}

TEST_F(Binary, RefusesABrokenLevelNamingTheFile) {
    // Overwrites the test's own copy of the level with JSON that breaks off after a comma; the
    // source level stays as it is.
    std::ofstream(content / "levels" / "first.json") << "{\"objects\": [ {\"name\": \"Level\", \"tag\": \"Puzzle\",";
    EXPECT_EQ(Run(Common()), 1);
    EXPECT_NE(Read(errors).find("first.json"), std::string::npos) << Read(errors);
    EXPECT_FALSE(fs::exists(dump));
}

}  // namespace
}  // namespace qv::test
