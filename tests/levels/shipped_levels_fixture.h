// The game's shipped levels: the level files of data/build_list.json, in playing order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/json_text.h"
#include "content/text_file.h"
#include "game/progress/puzzle_load_manager.h"

namespace qv::test {

inline const std::filesystem::path kDataDir = std::filesystem::path(QUORVEL_SOURCE_DIR) / "data";

// Element k is scene MinLevelId + k of the build list, which callers use to start a given level.
// The checks are EXPECT because ASSERT needs a function returning void, so a failed read is
// recorded and the function carries on.
inline std::vector<std::filesystem::path> ShippedLevels() {
    std::string text, error;
    EXPECT_TRUE(ReadTextFile(kDataDir / "build_list.json", text, error)) << error;
    const JsonParse list = ParseJson(text);
    EXPECT_FALSE(list.error);
    std::vector<std::filesystem::path> levels;
    const Json& scenes = list.value["scenes"];
    // Scenes below MinLevelId are not levels.
    for (std::size_t k = PuzzleLoadManager::MinLevelId; k < scenes.size(); ++k)
        levels.push_back(kDataDir / scenes[k].get<std::string>());
    return levels;
}

}  // namespace qv::test
