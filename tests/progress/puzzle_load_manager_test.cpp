#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/game_status_storage.h"
#include "game/progress/puzzle_load_manager.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using S = GameStatusStorage;

// What a level's objects saw of the stored progress when they started.
class LevelProbe : public ComponentOf<LevelProbe> {
public:
    int seenAtLoad = -1;
    void OnLoad() override { seenAtLoad = S::getInt(S::LastPlayedPuzzleKey); }
};

// A build list of `scenes` scenes: 0 the main scene with the loader, every other one a root tagged
// "Puzzle" named "Scene <index>".
class LevelLoaderTest : public test::GameWorldTest {
protected:
    void Build(int scenes) {
        std::vector<SceneFactory> list;
        list.push_back([](World& w) {
            std::vector<std::unique_ptr<Object>> roots;
            roots.push_back(std::make_unique<Object>(w, "Main"));
            roots.back()->AddComponent<PuzzleLoadManager>();
            return roots;
        });
        for (int index = 1; index < scenes; ++index)
            list.push_back([index](World& w) {
                std::vector<std::unique_ptr<Object>> roots;
                roots.push_back(std::make_unique<Object>(w, "Scene " + std::to_string(index)));
                roots.back()->tag = "Puzzle";
                roots.back()->AddComponent<LevelProbe>();
                return roots;
            });
        world.SetBuildList(std::move(list));
    }

    // Starts the game as the engine does: the main scene, then the level it asks for.
    void Start(int scenes = 40) {
        Build(scenes);
        world.LoadSceneAdditive(0);
        StepFrames(2);
    }

    // Names of the scenes standing beside the main scene.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& root : world.roots())
            if (root->tag == "Puzzle") names.push_back(root->name);
        return names;
    }

    void Stored(int level, int finished) {
        S::SetInt(S::LastPlayedPuzzleKey, level);
        S::SetInt(S::LastFinishedPuzzleKey, finished);
    }
    static int Played() { return S::getInt(S::LastPlayedPuzzleKey); }
    static int Finished() { return S::getInt(S::LastFinishedPuzzleKey); }
};

TEST_F(LevelLoaderTest, StartUpRepairsDisagreeingProgressAndResumesTheLastLevel) {
    struct Case {
        int level, finished;
        int finishedAfter;
        std::string shown;
    };
    const std::vector<Case> cases{
        {0, 0, 0, "Scene 3"},   // first run: the first level
        {9, 5, 8, "Scene 9"},   // more than one past the finished level
        {4, 3, 3, "Scene 4"},   // the next level: nothing to mend
        {3, 0, 0, "Scene 3"},   // the first level is always reachable
        {12, 30, 30, "Scene 12"},
        {50, 49, 49, "Scene 2"},  // a level this build does not have: the end page
        {5, INT_MAX, INT_MAX, "Scene 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.finished));
        store = MemoryStore();
        for (const auto& root : world.roots()) world.Destroy(*root);
        StepFrames(1);
        Stored(c.level, c.finished);
        Start();
        EXPECT_EQ(Finished(), c.finishedAfter);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
        EXPECT_EQ(Played(), c.shown == "Scene 2" ? c.level : std::stoi(c.shown.substr(6)));
    }
}

TEST_F(LevelLoaderTest, AFirstRunWritesNoFinishedLevel) {
    Start();
    EXPECT_FALSE(store.HasKey(S::LastFinishedPuzzleKey));
    EXPECT_EQ(Played(), 3);
    ASSERT_NE(PuzzleLoadManager::Instance.get(), nullptr);
}

TEST_F(LevelLoaderTest, LoadingALevelReplacesTheOneShownAndRecordsItBeforeItStarts) {
    Start();
    PuzzleLoadManager::Instance->LoadLevel(4);
    EXPECT_EQ(Played(), 4);
    StepFrames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Scene 4"});
    EXPECT_EQ(world.FindWithTag("Puzzle")->GetComponent<LevelProbe>()->seenAtLoad, 4);
}

TEST_F(LevelLoaderTest, PastTheLastLevelTheEndPageShowsAndThePlayedLevelStays) {
    Start(40);
    PuzzleLoadManager::Instance->LoadLevel(39);
    StepFrames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Scene 39"});
    EXPECT_EQ(Played(), 39);
    PuzzleLoadManager::Instance->LoadLevel(40);
    StepFrames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Scene 2"});
    EXPECT_EQ(Played(), 39);
    // The end page's back action: the last level replaces the page.
    PuzzleLoadManager::Instance->LoadLevel(world.sceneCount() - 1);
    StepFrames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Scene 39"});
}

TEST_F(LevelLoaderTest, NeitherTheMainSceneNorTheEndPageIsEverLoadedAsALevel) {
    Start();
    for (int below : {0, 1, PuzzleLoadManager::NoMoreLevelsLevelId, -5}) {
        PuzzleLoadManager::Instance->LoadLevel(below);
        StepFrames(1);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Scene 3"}) << below;
        EXPECT_EQ(Played(), 3);
    }
    // A build with no levels at all: the end page, and nothing recorded.
    store = MemoryStore();
    for (const auto& root : world.roots()) world.Destroy(*root);
    StepFrames(1);
    Start(3);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Scene 2"});
    EXPECT_FALSE(store.HasKey(S::LastPlayedPuzzleKey));
}

}  // namespace
}  // namespace qv
