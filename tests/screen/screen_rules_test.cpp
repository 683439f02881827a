/*
 * Loads scene files through ReadScene with the game's own components, first as they are and then
 * damaged in one place. The damage is done to a copy in memory, either by cutting an exact piece
 * of text with Without or by editing the parsed JSON with WithRole. Each damaged scene must be
 * refused, and the error must hold the words that point to the cause, so that a refusal for some
 * other reason does not pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/scene_reader.h"
#include "session/game_content.h"
#include "tests/json_test_io.h"
#include "tests/screen/source_text.h"

namespace qv {
namespace {

// Cuts the first occurrence only. A part that is not found fails the test and leaves the text
// whole, so a scene file that was laid out anew shows up here as well as in the missing refusal.
std::string Without(std::string text, const std::string& part) {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.erase(at, part.size());
}

TEST(ScreenRules, TheGamesOwnScenesPass) {
    for (const char* scene : {"data/scenes/main.json", "data/scenes/end.json", "data/scenes/level_list.json",
                              "data/scenes/settings.json", "data/scenes/leaderboard.json"}) {
        const SceneLoad load = ReadScene(ReadSource(scene), scene, GameComponents());
        EXPECT_TRUE(load) << load.error;
    }
}

TEST(ScreenRules, AnUnconnectedElementOfTheScreenIsRefusedByName) {
    const std::string main = ReadSource("data/scenes/main.json");
    // Each piece takes its trailing comma and line break along, so what remains is still valid
    // JSON and the refusal comes from the missing connection.
    for (const char* line : {"\"PuzzleTitle\": \"Canvas/PuzzleTitle\",\n", "\"LeaderboardLoggedIn\": \"signed-in\",\n"}) {
        const SceneLoad load = ReadScene(Without(main, line), "main.json", GameComponents());
        EXPECT_FALSE(load);
        EXPECT_NE(load.error.find("connected"), std::string::npos) << load.error;
    }
}

TEST(ScreenRules, AnUnconnectedPartOfTheLevelListIsRefusedByName) {
    struct Case {
        const char* scene;
        // Must match the file to the space. The Screen entry is cut with the comma before it
        // instead of one after it.
        const char* line;
        const char* field;
    };
    for (const Case c : {Case{"data/scenes/level_list.json", "\"Rows\": \"LevelList/Rows\",\n", "Rows"},
                         Case{"data/scenes/main.json", ",\n                  \"Screen\": \"Canvas\"", "Screen"}}) {
        SCOPED_TRACE(c.scene);
        const SceneLoad load = ReadScene(Without(ReadSource(c.scene), c.line), c.scene, GameComponents());
        EXPECT_FALSE(load);
        EXPECT_NE(load.error.find(c.field), std::string::npos) << load.error;
        EXPECT_NE(load.error.find("level list"), std::string::npos) << load.error;
    }
}

// The scene with one element's colour role taken out, or changed by `change`.
std::string WithRole(const std::string& scene, const char* element, const std::string& change) {
    Json json = ParsedJson(scene);
    // Walks the tree depth first and stops at the first element of that name that has a SkinColor.
    // It is a std::function because a lambda held in auto could not call itself by name.
    std::function<bool(Json&)> find = [&](Json& o) {
        if (o.is_object() && o.value("name", "") == element) {
            auto& components = o["components"];
            for (auto it = components.begin(); it != components.end(); ++it)
                if (it->value("type", "") == "SkinColor") {
                    // Erasing invalidates the iterator, so the search returns at once and never
                    // advances it.
                    if (change.empty()) components.erase(it);
                    else MergePatch(*it, ParsedJson(change));
                    return true;
                }
        }
        if (o.is_structured())
            for (auto& child : o)
                if (find(child)) return true;
        return false;
    };
    EXPECT_TRUE(find(json)) << element;
    return json.dump(2);
}

// A text or picture that names no colour role would stay in the colour it was authored in, black
// on the dark skins: the screen's scenes refuse it, naming the element.
TEST(ScreenRules, AnElementWithoutAColourRoleIsRefused) {
    struct Case {
        const char* scene;
        const char* element;
        // Empty takes the whole SkinColor out; otherwise it is a patch merged into it, where null
        // drops a key.
        std::string change;
        const char* says;
    };
    for (const Case& c : {Case{"data/scenes/main.json", "HintText", "", "colour role"},
                          Case{"data/scenes/main.json", "LeaderboardLogo", "", "colour role"},
                          Case{"data/scenes/end.json", "MoreSoon", "", "colour role"},
                          Case{"data/scenes/settings.json", "SoundValue", "", "colour role"},
                          Case{"data/scenes/level_list.json", "Summary", "", "colour role"},
                          Case{"data/scenes/main.json", "TapToContinue", R"({"alphaOf": null})", "alphaOf"},
                          Case{"data/scenes/main.json", "PuzzleTitle", R"({"role": "Shade"})", "Shade"}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.element + " " + c.change);
        const SceneLoad load = ReadScene(WithRole(ReadSource(c.scene), c.element, c.change), c.scene, GameComponents());
        EXPECT_FALSE(load);
        EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
        // Only a missing role must also name the element; the patched cases are checked for the
        // offending key or value alone.
        if (c.change.empty()) {
            EXPECT_NE(load.error.find(c.element), std::string::npos) << load.error;
        }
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
