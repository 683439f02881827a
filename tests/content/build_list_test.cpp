// The build list reads every scene up front, keeps their build indices, and keeps its paths
// inside the content folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "content/build_list.h"
#include "content_test_support.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so a validator added to the registry or a file
// written by one test does not reach the next.
class BuildList : public ::testing::Test {
protected:
    std::unique_ptr<ComponentRegistry> registry = MakeTestRegistry();
    TempFolder folder;

    // Every scene read at once, as the build and the tests read the game's.
    BuildListLoad LoadList(const std::string& listText) {
        // The list goes into content/ rather than the root of the temporary folder, which leaves
        // room for files that exist but lie outside the content folder. Reading all scenes now
        // brings a scene's error back in the returned load.
        return LoadBuildList(folder.Write("content/build.json", listText), *registry, SceneReading::AllNow);
    }
    // Gives the path with forward slashes, the form in which the expected messages name a file.
    std::string ContentPath(const std::string& relative) const {
        return (folder.path() / "content" / relative).generic_string();
    }
};

TEST_F(BuildList, ListsScenesByBuildIndexWithEmptyEntriesAsEmptyScenes) {
    folder.Write("content/scenes/main.json", R"({"objects": [{"name": "Screen"}]})");
    folder.Write("content/scenes/end.json", R"({"objects": [{"name": "End", "tag": "Puzzle"}]})");
    folder.Write("content/levels/001.json", R"({"objects": [{"name": "Level", "tag": "Puzzle"}]})");
    std::vector<int> validatedIndices;
    // Accepts each scene and records its build index, so the test sees which entries were read and
    // in what order.
    registry->AddSceneValidator([&](const SceneCandidate& scene) -> std::optional<SceneProblem> {
        validatedIndices.push_back(scene.buildIndex);
        return std::nullopt;
    });

    const BuildListLoad load = LoadList(R"({"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/001.json"]})");
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_EQ(load.scenes.size(), 4u);
    // The empty entry has no file to validate but still takes index 1, which is why end.json stays
    // at 2.
    EXPECT_EQ(validatedIndices, (std::vector<int>{0, 2, 3}));

    MemoryStore store;
    World world({.store = &store});
    EXPECT_TRUE(load.scenes[1](world).empty());
    world.SetBuildList(load.scenes);
    // Loaded out of build order on purpose: the roots must follow the order of the requests, so
    // Level from index 3 comes before Screen from index 0.
    world.LoadSceneAdditive(3);
    world.LoadSceneAdditive(0);
    world.Step(0.02f);
    ASSERT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.roots()[0]->name, "Level");
    EXPECT_EQ(world.roots()[0]->sceneIndex(), 3);
    EXPECT_EQ(world.roots()[1]->name, "Screen");
}

TEST_F(BuildList, ReadsAFileNamedManyTimesOnceAtItsFirstIndex) {
    folder.Write("content/main.json", R"({"objects": [{"name": "Screen"}]})");
    folder.Write("content/levels/001.json", R"({"objects": [{"name": "Level", "tag": "Puzzle"}]})");
    std::vector<int> validatedIndices;
    registry->AddSceneValidator([&](const SceneCandidate& scene) -> std::optional<SceneProblem> {
        validatedIndices.push_back(scene.buildIndex);
        return std::nullopt;
    });

    // Five entries name only two files, since "levels/./001.json" and "levels//001.json" are other
    // spellings of "levels/001.json". Indices 0 and 3 are the main scene; 1, 2 and 4 are the
    // level.
    const BuildListLoad load =
        LoadList(R"({"scenes": ["main.json", "levels/001.json", "levels/./001.json", "main.json", "levels//001.json"]})");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(validatedIndices, (std::vector<int>{0, 1})) << "each file read, parsed and validated once";

    MemoryStore store;
    World world({.store = &store});
    world.SetBuildList(load.scenes);
    // The level was validated at index 1 only. Asking for 4 and 2 first shows that a root takes
    // the index it was loaded by, not the one its file was first read at.
    for (int index : {4, 2, 1}) world.LoadSceneAdditive(index);
    world.Step(0.02f);
    ASSERT_EQ(world.roots().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(world.roots()[k]->name, "Level");
        EXPECT_EQ(world.roots()[k]->sceneIndex(), (std::vector<int>{4, 2, 1}[k])) << "each copy has its own index";
    }
    // Sharing one parsed file must not mean sharing objects: each load makes its own.
    EXPECT_NE(world.roots()[0].get(), world.roots()[1].get());
}

// Pages share one place: an array of files at one build index, each page loaded by its root's name.
TEST_F(BuildList, AnArrayOfFilesSharesOneIndexAndARootLoadsAlone) {
    folder.Write("content/pages/list.json", R"({"objects": [{"name": "LevelList"}]})");
    folder.Write("content/pages/settings.json", R"({"objects": [{"name": "Settings"}]})");
    // The empty entries on both sides show that the array takes a single index: three entries give
    // three scenes, although the middle one holds two files.
    const BuildListLoad load = LoadList(R"({"scenes": ["", ["pages/list.json", "pages/settings.json"], ""]})");
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_EQ(load.scenes.size(), 3u);
    EXPECT_EQ(load.files[1], "") << "a place of several files is no level with a file of its own";

    MemoryStore store;
    World world({.store = &store});
    world.SetBuildList(load.scenes);
    world.LoadSceneRootAdditive(1, "Settings");
    world.Step(0.02f);
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name, "Settings");
    EXPECT_EQ(world.roots()[0]->sceneIndex(), 1);
    world.LoadSceneAdditive(1);
    world.Step(0.02f);
    // The Settings root loaded alone earlier stays, and the whole place adds two more behind it in
    // the array's order, so Settings is there twice.
    ASSERT_EQ(world.roots().size(), 3u) << "without a root's name, every root of the place";
    EXPECT_EQ(world.roots()[1]->name, "LevelList");
    EXPECT_EQ(world.roots()[2]->name, "Settings");
}

TEST_F(BuildList, ReportsTheFirstBrokenSceneWithItsOwnFileName) {
    folder.Write("content/main.json", R"({"objects": []})");
    folder.Write("content/levels/001.json", R"({"objects": [{"name": "L", "components": [{"type": "Marker", "id": "one"}]}]})");
    // levels/002.json does not exist either, but the broken levels/001.json comes earlier in the
    // list, so its error is the one told.
    EXPECT_EQ(LoadList(R"({"scenes": ["main.json", "levels/001.json", "levels/002.json"]})").error,
              ContentPath("levels/001.json") + ": /objects/0/components/0/id: expected a whole number, found the string \"one\"");
    const BuildListLoad missing = LoadList(R"({"scenes": ["main.json", "levels/002.json"]})");
    // The reason is taken from strerror, so the expected text follows the platform's wording.
    EXPECT_EQ(missing.error, ContentPath("levels/002.json") + ": cannot be opened: " + std::strerror(ENOENT));
    // main.json was fine, yet a failed load hands out no scenes at all, not the ones read before
    // the failure.
    EXPECT_TRUE(missing.scenes.empty());
}

// One refused list. The last field is the start of the message after the list's path, so a case
// may stop before wording it does not want to fix.
struct ListRefusal {
    const char* label;
    std::string text;
    std::string placeAndReason;
};

// In the first case the text is 12 characters long, so the parser fails at column 13, just past
// its end. "levels/../main.json" is refused although it would end inside the content folder: a
// step to the parent is enough. The NUL is written as a JSON escape, which the raw string passes
// on for the parser to decode.
const ListRefusal kListRefusals[] = {
    {"not JSON", R"({"scenes": [)", "line 1, column 13: "},  // then the JSON parser's own words
    {"no scenes", R"({})", "/: a build list needs a list of \"scenes\""},
    {"unknown key", R"({"scenes": ["a.json"], "levels": []})", "/levels: unknown key \"levels\""},
    {"empty list", R"({"scenes": []})", "/scenes: the build list names no scene"},
    {"entry not a path", R"({"scenes": ["a.json", 3]})", "/scenes/1: expected a scene path, found the number 3"},
    {"absolute path", R"({"scenes": ["/etc/passwd"]})", "/scenes/0: the scene path \"/etc/passwd\" is absolute"},
    {"parent folder", R"({"scenes": ["../secret.json"]})", "/scenes/0: the scene path \"../secret.json\" leads out of the content folder"},
    {"parent folder inside", R"({"scenes": ["levels/../../secret.json"]})", "/scenes/0: the scene path \"levels/../../secret.json\" leads out"},
    {"parent folder and back", R"({"scenes": ["levels/../main.json"]})", "/scenes/0: the scene path \"levels/../main.json\" leads out"},
    {"NUL character", R"({"scenes": ["main.json\u0000.txt"]})", "/scenes/0: a scene path cannot contain a NUL character"},
    {"empty array", R"({"scenes": ["a.json", []]})", "/scenes/1: a list of scene paths names at least one"},
    {"empty path in an array", R"({"scenes": [["a.json", ""]]})", "/scenes/0/1: a list of scene paths cannot hold an empty one"},
    {"unsafe path in an array", R"({"scenes": [["a.json", "../secret.json"]]})", "/scenes/0/1: the scene path \"../secret.json\" leads out"},
    {"link out of the folder", R"({"scenes": ["linked/secret.json"]})", "/scenes/0: the scene path \"linked/secret.json\" leads out of the content folder through a link"},
};

// Joins the fixture with the case parameter, so each refusal runs in a temporary folder of its
// own.
class BuildListRefusal : public BuildList, public ::testing::WithParamInterface<ListRefusal> {};

TEST_P(BuildListRefusal, NamesTheListThePlaceAndTheReason) {
    // A readable scene outside the content folder, and a link that leads to it.
    folder.Write("secret.json", R"({"objects": []})");
    // LoadList would create this folder, but only later, and the link below needs its parent to
    // exist already.
    fs::create_directories(folder.path() / "content");
    // The link points back to the temporary folder, so content/linked/secret.json can really be
    // opened. The refusal must therefore come from the path check and not from a missing file.
    fs::create_directory_symlink(folder.path(), folder.path() / "content" / "linked");
    const BuildListLoad load = LoadList(GetParam().text);
    const std::string expected = ContentPath("build.json") + ": " + GetParam().placeAndReason;
    // Compares only as much of the error as the case spells out. A shorter error is taken whole
    // and fails the comparison.
    EXPECT_EQ(load.error.substr(0, expected.size()), expected) << load.error;
    EXPECT_TRUE(load.scenes.empty());
}

// The labels become test names, so they must stay different once their spaces and signs have
// turned into underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BuildListRefusal, ::testing::ValuesIn(kListRefusals), NameByLabel());

TEST_F(BuildList, AMissingListFileIsReported) {
    const BuildListLoad load = LoadBuildList(folder.path() / "none.json", *registry);
    EXPECT_EQ(load.error, (folder.path() / "none.json").generic_string() + ": cannot be opened: " + std::strerror(ENOENT));
    // The path is joined as text because path's / operator would take a right side with leading
    // slashes as absolute and drop the folder.
    EXPECT_EQ(LoadBuildList(folder.path().string() + "//content///none.json", *registry).error,
              folder.path().generic_string() + "/content/none.json: cannot be opened: " + std::strerror(ENOENT))
        << "a run of separators shows as one";
}

}  // namespace
}  // namespace qv::test
