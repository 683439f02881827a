// The level list's pars read from the levels' files: each file once, and none from a file that
// cannot give one.
#include "session/level_par_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/unique_folder.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Writes a set of good and faulty level files to a temporary folder, builds one par source over
// their paths and asks it for each index. An index is a position in the list, so the order of the
// files decides what the expectations below mean.
TEST(LevelParFiles, EachLevelGivesItsParOnceAndNoneWhereItCannot) {
    const fs::path dir = MakeUniqueFolder("quorvel-pars-");
    auto write = [&](const char* name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed on.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::vector<std::string> files{
        {},  // a scene with no file
        write("proved.json", R"({"level": {"size": [2, 2], "par": 7, "parProved": true}})"),
        write("found.json", R"({"level": {"par": 12, "parProved": false}})"),
        write("none.json", R"({"level": {"size": [2, 2]}})"),
        write("zero.json", R"({"level": {"par": 0}})"),
        write("text.json", R"({"level": {"par": "seven"}})"),
        write("broken.json", R"({"level": {"par": 7)"),
        write("object.json", R"({"objects": []})"),
        (dir / "missing.json").string(),
    };
    const LevelParSource pars = LevelParsFromFiles(files);
    ASSERT_TRUE(pars(1));
    EXPECT_EQ(pars(1)->moves, 7);
    EXPECT_TRUE(pars(1)->proved);
    ASSERT_TRUE(pars(2));
    EXPECT_EQ(pars(2)->moves, 12);
    EXPECT_FALSE(pars(2)->proved);
    // Besides the entries that give no par, this asks for 9, one past the last entry, and for -1;
    // both must answer with nothing.
    for (int index : {0, 3, 4, 5, 6, 7, 8, 9, -1}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(pars(index));
    }
    // The new text is valid and says 3, so an answer of 7 can only come from memory.
    write("proved.json", R"({"level": {"par": 3}})");
    EXPECT_EQ(pars(1)->moves, 7) << "read once, then remembered";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv::test
