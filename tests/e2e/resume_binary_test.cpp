// Two headless runs on one store file: the first turns squares and undoes one, the second, with
// no input, comes back on the same board; a level file remade in between starts afresh, saying so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/binary_fixture.h"
#include "tests/json_test_io.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class ResumeBinary : public BinaryTest {
protected:
    fs::path input = content / "input.txt";

    Json RunAndDump(const std::string& extra) {
        const std::string args = "--headless --content \"" + content.string() + "\" --store \"" + store.string() +
                                 "\" --dump \"" + dump.string() + "\" --level 4 " + extra;
        EXPECT_EQ(Run(args), 0) << Errors();
        return ParsedJson(Read(dump), dump.string());
    }
    Json Played() {
        std::ofstream(input) << "45 cell 0 0\n75 cell 0 0\n105 key z\n";
        return RunAndDump("--frames 140 --input \"" + input.string() + "\"");
    }
};

TEST_F(ResumeBinary, ASecondRunResumesTheBoardAndMovesOfTheFirst) {
    auto first = Played()["board"];
    ASSERT_EQ(first["playerMovesNumber"], 1);
    auto second = RunAndDump("--frames 60")["board"];
    for (const char* field : {"playerMovesNumber", "movesList", "redoList", "moving"})
        EXPECT_EQ(second[field], first[field]) << field;
}

TEST_F(ResumeBinary, ALevelRemadeBetweenRunsStartsAfreshWithOneLogLine) {
    ASSERT_EQ(Played()["board"]["playerMovesNumber"], 1);
    std::ofstream(content / "levels" / "no_leaderboard.json") << R"({"level": {"size": [2, 2], "seed": 0,
        "moving": ["Y R", "G B"], "square": ["Y R", "G B"]}})";
    const auto state = RunAndDump("--frames 60");
    EXPECT_EQ(state["board"]["playerMovesNumber"], 0);
    EXPECT_EQ(state["board"]["movesList"].size(), 0u);
    ASSERT_EQ(state["log"].size(), 1u) << state["log"];
    EXPECT_NE(state["log"][0].get<std::string>().find("the level has changed"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
