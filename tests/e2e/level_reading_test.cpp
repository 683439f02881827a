// The runner reads a level's file when the game first shows the level: a broken level it never
// reaches lets it run, and the one it is sent to ends the run naming the file, with no dump.
#include "tests/e2e/binary_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using LevelReading = BinaryTest;

TEST_F(LevelReading, ABrokenLevelIsRefusedWhenTheGameComesToIt) {
    std::ofstream(content / "levels" / "tutorial.json") << R"({"level": {"size": [2, 2], "moving": ["R B"]}})";
    const std::string common = "--headless --content \"" + content.string() + "\" --store \"" + store.string() +
                               "\" --dump \"" + dump.string() + "\" --frames 30";
    EXPECT_EQ(Run(common + " --level 3"), 0) << Errors();
    EXPECT_TRUE(fs::exists(dump));
    fs::remove(dump);

    EXPECT_EQ(Run(common + " --level 5"), 1);
    EXPECT_NE(Errors().find("quorvel: " + (content / "levels" / "tutorial.json").generic_string() +
                            ": /level: a level needs its \"square\""),
              std::string::npos)
        << Errors();
    EXPECT_FALSE(fs::exists(dump));
}

TEST_F(LevelReading, ALevelInTheOldObjectFormIsRefusedWithHowToConvertIt) {
    std::ofstream(content / "levels" / "first.json")
        << R"({"objects": [{"name": "Level", "tag": "Puzzle", "children": [{"name": "Board", "components": [{"type": "PuzzleMaker"}]}]}]})";
    EXPECT_EQ(Run("--headless --content \"" + content.string() + "\" --store \"" + store.string() + "\" --frames 5"), 1);
    EXPECT_NE(Errors().find("first.json: /: this level is in the object form of older builds"), std::string::npos)
        << Errors();
    EXPECT_NE(Errors().find("quorvel-level convert "), std::string::npos) << Errors();
}

}  // namespace
}  // namespace qv::test
