/*
 * Feeds scene files from the source tree through ReadScene with the game's own components. Scenes
 * read unchanged must load, while copies with one connection cut out of their text must be refused
 * with an error that tells what is missing. The cuts are plain text matches, so these tests depend
 * on the exact spacing and line breaks of the JSON files.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scene_reader.h"
#include "session/game_content.h"
#include "tests/screen/source_text.h"

namespace qv {
namespace {

// Cuts the first occurrence of part. If it is absent, the expectation fails and the text comes
// back whole, so a reformatted scene is reported as a missing line and not just as a load that
// should have failed.
std::string Without(std::string text, const std::string& part) {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.erase(at, part.size());
}

TEST(ScreenRules, TheGamesOwnScenesPass) {
    for (const char* scene : {"data/scenes/main.json", "data/scenes/end.json", "data/scenes/level_list.json"}) {
        const SceneLoad load = ReadScene(ReadSource(scene), scene, GameComponents());
        EXPECT_TRUE(load) << load.error;
    }
}

TEST(ScreenRules, AnUnconnectedElementOfTheScreenIsRefusedByName) {
    const std::string main = ReadSource("data/scenes/main.json");
    for (const char* line : {"\"PuzzleTitle\": \"Canvas/PuzzleTitle\",\n", "\"LeaderboardLoggedIn\": \"signed-in\",\n"}) {
        const SceneLoad load = ReadScene(Without(main, line), "main.json", GameComponents());
        EXPECT_FALSE(load);
        EXPECT_NE(load.error.find("connected"), std::string::npos) << load.error;
    }
}

TEST(ScreenRules, AnUnconnectedPartOfTheLevelListIsRefusedByName) {
    struct Case {
        const char* scene;
        const char* line;
        const char* field;
    };
    // The second cut takes the comma before its entry along. A comma left dangling would make the
    // JSON malformed, and the refusal would then come from the parser instead of the rule under
    // test.
    for (const Case c : {Case{"data/scenes/level_list.json", "\"Rows\": \"LevelList/Rows\",\n", "Rows"},
                         Case{"data/scenes/main.json", ",\n                  \"Screen\": \"Canvas\"", "Screen"}}) {
        SCOPED_TRACE(c.scene);
        const SceneLoad load = ReadScene(Without(ReadSource(c.scene), c.line), c.scene, GameComponents());
        EXPECT_FALSE(load);
        EXPECT_NE(load.error.find(c.field), std::string::npos) << load.error;
        EXPECT_NE(load.error.find("level list"), std::string::npos) << load.error;
    }
}

TEST(ScreenRules, AnEndPageWithoutItsWayBackIsRefused) {
    const std::string end = ReadSource("data/scenes/end.json");
    const SceneLoad load =
        ReadScene(Without(end, ",\n          \"PreviousPuzzleButton\": \"NoMoreLevels/BackButton\""), "end.json", GameComponents());
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("PreviousPuzzleButton"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace qv
