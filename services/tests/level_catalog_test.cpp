// The server starts every level where the game starts it: the start the level editor measures
// after the board's own creation routine, which the level tests prove is the start the game shows.
#include <gtest/gtest.h>

#include <fstream>

#include "services/levels/level_catalog.h"
#include "services/tests/color_grid.h"
#include "services/tests/service_fixture.h"
#include "tests/levels/independent_shuffle.h"
#include "tests/unique_folder.h"
#include "tools/level_editor/level_facts.h"

namespace qv::services::test {
namespace {

// The path is fixed when the test is built, so the test reads the same folder whatever directory
// it is run from.
const std::filesystem::path kData = std::filesystem::path(QUORVEL_SOURCE_DIR) / "data";

// Walks the level files on disk and looks each one up in the catalog by its leaderboard, then
// compares the catalog's board with what the editor measures from the same file. The counts at the
// end catch catalog entries that the walk never reached.
TEST(LevelCatalog, StartsEveryShippedLevelAsTheGameDoes) {
    std::string error;
    const std::optional<LevelCatalog> catalog = LevelCatalog::Load(kData.string(), error);
    ASSERT_TRUE(catalog) << error;
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData / "levels")) {
        const editor::LevelFacts facts = editor::Measure(*editor::LevelSession::Open(entry.path()), false);
        const LevelBoard* level = catalog->Find(facts.leaderboard);
        if (!level) continue;  // a level file the build list does not name
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(level->start, GridOf(facts.start.moving, facts.width, facts.height));
        // And as the seed's draws, worked out apart from the board's code, shuffle it.
        if (!facts.findSeed) {
            // Only levels without findSeed get this second check; those with it are held to the
            // editor's measure alone.
            EXPECT_EQ(level->start, GridOf(qv::test::ShuffledIndependently(facts.initial, facts.seed).moving, facts.width,
                                           facts.height));
        }
        EXPECT_EQ(level->squares, GridOf(facts.start.squares, facts.width, facts.height));
        ++compared;
    }
    // The count is of files, not leaderboards, so equality needs one file in the folder for each
    // catalog entry. An entry whose file lies elsewhere would leave the count short.
    EXPECT_EQ(compared, static_cast<int>(catalog->size()));
    // Without a floor, an empty catalog would pass as 0 == 0.
    EXPECT_GE(compared, 30);
}

TEST(LevelCatalog, KeepsOnlyLevelsWithALeaderboard) {
    // The exact size matters, since the two lookups below would still pass if further levels had
    // been let in.
    EXPECT_EQ(TestLevels().size(), 2u);
    EXPECT_TRUE(TestLevels().Find("test.small"));
    EXPECT_TRUE(TestLevels().Find("test.holed"));
}

// Gives each test its own copy of the test levels, which it may add to or overwrite. The build
// list is not copied: a test writes the one it needs, or leaves it out on purpose.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = qv::test::MakeUniqueFolder("quorvel-services-content-");
        std::filesystem::create_directories(dir / "levels");
        // With no options given, this copies the files directly inside the folder but does not go
        // down into subfolders.
        std::filesystem::copy(TestContentDir() / "levels", dir / "levels");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so it is flushed and closed by the end of the statement and the
    // catalog can read the file straight after. An existing file of that name is replaced.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Expects the load to fail and hands back its error, so that a test can look for the words it
    // cares about. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    std::string Refusal() {
        std::string error;
        EXPECT_FALSE(LevelCatalog::Load(dir.string(), error));
        return error;
    }
    std::filesystem::path dir;
};

// Puts the holed board under the small level's leaderboard, so that two files claim one
// leaderboard with boards that differ.
TEST_F(ContentFolder, RefusesTwoDifferentBoardsOnOneLeaderboard) {
    std::string holed;
    {
        std::ifstream in(dir / "levels/holed.json");
        holed.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string renamed = "test.small";
    // The 10 is the length of "test.holed". The text has to be in the file: if it were not found,
    // replace would throw instead of leaving the file unchanged.
    holed.replace(holed.find("test.holed"), 10, renamed);
    Write("levels/copy.json", holed);
    Write("build_list.json", R"({"scenes": ["levels/small.json", "levels/copy.json"]})");
    const std::string error = Refusal();
    // The error has to name both files, the one refused and the one that already holds the
    // leaderboard.
    EXPECT_NE(error.find("levels/copy.json: leaderboard \"test.small\" is also the board of levels/small.json"),
              std::string::npos)
        << error;
}

// Listing the same file twice is no conflict, because the boards are equal; the two lines of the
// build list become one entry.
TEST_F(ContentFolder, SharesALeaderboardBetweenCopiesOfOneLevel) {
    Write("build_list.json", R"({"scenes": ["levels/small.json", "levels/small.json"]})");
    std::string error;
    const std::optional<LevelCatalog> catalog = LevelCatalog::Load(dir.string(), error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->size(), 1u);
}

// The seed search, where the shipped levels do not reach: a listed square dot and a listed moving
// dot (followed wherever the shuffle takes it), a board where no square turns, a seed past the last
// one searched, and a board that no seed leaves unmatched.
TEST_F(ContentFolder, SearchesTheSeedAsTheGameDoes) {
    // Each pair is a name and the inside of a level's JSON object. In "stuck" both 2 by 2 squares
    // hold two holes, so neither can turn; in "none" every dot is R, so no shuffle can put a
    // different color on [0, 0].
    const std::pair<const char*, const char*> levels[] = {
        {"square", R"("size": [3, 3], "findSeed": true, "unmatched": [[0, 0], [1, 1]],
                     "moving": ["R Y B", "Y B R", "B R Y"], "square": ["R Y B", "Y B R", "B R Y"])"},
        {"moving", R"("size": [3, 3], "seed": 40, "findSeed": true, "unmatched": [{"moving": [2, 1]}, [0, 2]],
                     "moving": ["R Y .", "Y B R", "B R Y"], "square": ["R Y .", "Y B R", "B R Y"])"},
        {"stuck", R"("size": [3, 2], "seed": 5, "findSeed": true, "unmatched": [[1, 0]],
                    "moving": ["R . R", ". R ."], "square": ["R . R", ". R ."])"},
        {"past", R"("size": [2, 2], "seed": 100000, "findSeed": true, "unmatched": [[0, 0]],
                   "moving": ["R B", "B R"], "square": ["R B", "B R"])"},
        {"none", R"("size": [2, 2], "findSeed": true, "unmatched": [[0, 0]],
                   "moving": ["R R", "R R"], "square": ["R R", "R R"])"},
    };
    std::string list;
    for (const auto& [name, level] : levels) {
        // Wraps the pair into a whole file: "stuck" becomes {"level": {"leaderboard":
        // "search.stuck", "size": [3, 2], ...}}.
        Write(std::string("levels/") + name + ".json",
              std::string(R"({"level": {"leaderboard": "search.)") + name + "\", " + level + "}}");
        // The comma goes before each name but the first, which keeps the list valid JSON.
        list += std::string(list.empty() ? "" : ", ") + "\"levels/" + name + ".json\"";
    }
    Write("build_list.json", R"({"scenes": [)" + list + "]}");
    std::string error;
    // All the levels are loaded together, so one refused level fails the test here, with the
    // reason.
    const std::optional<LevelCatalog> catalog = LevelCatalog::Load(dir.string(), error);
    ASSERT_TRUE(catalog) << error;
    for (const auto& [name, level] : levels) {
        SCOPED_TRACE(name);
        const editor::LevelFacts facts =
            editor::Measure(*editor::LevelSession::Open(dir / "levels" / (std::string(name) + ".json")), false);
        const LevelBoard* board = catalog->Find(std::string("search.") + name);
        // Stops before the null pointer would be used on the next line.
        ASSERT_TRUE(board);
        EXPECT_EQ(board->start, GridOf(facts.start.moving, facts.width, facts.height));
    }
    // The search moved the first two off their authored arrangement; the others stay on it.
    EXPECT_NE(catalog->Find("search.square")->start, catalog->Find("search.square")->squares);
    // This level's moving and square rows are the same, so a start equal to the squares means that
    // no dot was moved.
    EXPECT_EQ(catalog->Find("search.past")->start, catalog->Find("search.past")->squares);
}

TEST_F(ContentFolder, RefusesALevelInTheOldObjectForm) {
    // The file has no "level" object, only the list of objects with their components.
    Write("levels/old.json", R"({"objects": [{"name": "Level", "components": [{"type": "PuzzleMaker"}]}]})");
    Write("build_list.json", R"({"scenes": ["levels/old.json"]})");
    const std::string error = Refusal();
    EXPECT_NE(error.find("convert it with: quorvel-level convert"), std::string::npos) << error;
}

TEST_F(ContentFolder, RefusesDotsOutsideTheRows) {
    // The level part is a complete 1 by 1 board, which leaves the extra objects as the thing to
    // refuse.
    Write("levels/extra.json", R"({"level": {"size": [1, 1], "moving": ["R"], "square": ["R"]},
                                   "objects": [{"name": "Stray", "components": [{"type": "Dot"}]}]})");
    Write("build_list.json", R"({"scenes": ["levels/extra.json"]})");
    const std::string error = Refusal();
    EXPECT_NE(error.find("extra.json: /objects"), std::string::npos) << error;
}

TEST_F(ContentFolder, NamesABrokenLevelFile) {
    // Overwrites the fixture's copy of small.json. The unknown key "sede" must be refused by name,
    // not passed over, or a mistyped setting would silently have no effect.
    Write("levels/small.json", R"({"level": {"size": [3, 2], "sede": 1, "moving": ["RBR", "BRB"], "square": ["RBR", "BRB"]}})");
    Write("build_list.json", R"({"scenes": ["levels/small.json"]})");
    const std::string error = Refusal();
    EXPECT_NE(error.find("small.json"), std::string::npos) << error;
    EXPECT_NE(error.find("sede"), std::string::npos) << error;
}

// The fixture writes no build list, so an untouched folder is already the case to test.
TEST_F(ContentFolder, NamesAMissingBuildList) { EXPECT_NE(Refusal().find("build_list.json"), std::string::npos); }

}  // namespace
}  // namespace qv::services::test
