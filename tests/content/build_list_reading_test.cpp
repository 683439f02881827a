// The game reads a scene's file when it first loads the scene: a broken file it never shows costs
// nothing at start-up, and one it is asked to show ends the run with the file's own message.
#include <gtest/gtest.h>

#include "content/build_list.h"
#include "content_test_support.h"

namespace qv::test {
namespace {

TEST(BuildListReading, AFileIsReadWhenItsSceneFirstLoadsAndItsRefusalEndsTheRun) {
    const auto registry = MakeTestRegistry();
    TempFolder folder;
    folder.Write("main.json", R"({"objects": [{"name": "Main"}]})");
    const auto broken = folder.Write("levels/001.json", R"({"objects": [{"name": "L", "oops": 1}]})");
    const auto list = folder.Write("build.json", R"({"scenes": ["main.json", "levels/001.json"]})");

    EXPECT_FALSE(LoadBuildList(list, *registry, SceneReading::AllNow).ok());
    const BuildListLoad load = LoadBuildList(list, *registry);
    ASSERT_TRUE(load.ok()) << load.error;

    MemoryStore store;
    World world({.store = &store});
    world.SetBuildList(load.scenes);
    world.LoadSceneAdditive(0);
    world.Step(0.02f);
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_TRUE(world.failure().empty());
    EXPECT_FALSE(world.input().quitRequested);

    world.LoadSceneAdditive(1);
    world.Step(0.02f);
    EXPECT_EQ(world.roots().size(), 1u) << "nothing of the refused scene";
    EXPECT_EQ(world.failure().rfind(broken.generic_string() + ": /objects/0/oops: unknown key", 0), 0u)
        << world.failure();
    EXPECT_TRUE(world.input().quitRequested);
}

TEST(BuildListReading, AMissingFileIsToldAtStartUpAndAReadSceneIsKept) {
    const auto registry = MakeTestRegistry();
    TempFolder folder;
    const auto main = folder.Write("main.json", R"({"objects": [{"name": "Main"}]})");
    const auto list = folder.Write("build.json", R"({"scenes": ["main.json", "gone.json"]})");
    const BuildListLoad missing = LoadBuildList(list, *registry);
    EXPECT_NE(missing.error.find("gone.json: cannot be opened"), std::string::npos) << missing.error;

    const BuildListLoad load = LoadBuildList(folder.Write("one.json", R"({"scenes": ["main.json"]})"), *registry);
    ASSERT_TRUE(load.ok()) << load.error;
    MemoryStore store;
    World world({.store = &store});
    EXPECT_EQ(load.scenes[0](world).size(), 1u);
    folder.Write("main.json", "not JSON any more");  // the scene read on its first load stays
    EXPECT_EQ(load.scenes[0](world).size(), 1u);
    EXPECT_TRUE(world.failure().empty());
}

}  // namespace
}  // namespace qv::test
