// The build list: the scene files by build index, read and validated all at once when the game
// starts, so that a broken level is reported before anything is shown.
//
//   {"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/001.json"]}
//
// Paths are relative to the build list's folder and must stay inside it; "" is an empty scene. A
// file named more than once is read and validated once, at its first build index.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/component_registry.h"
#include "engine/world.h"

namespace qv {

struct BuildListLoad {
    std::vector<SceneFactory> scenes;  // by build index; empty when there is an error
    std::string error;                 // the first problem, on one line

    bool ok() const { return error.empty(); }
};

BuildListLoad LoadBuildList(const std::filesystem::path& path, const ComponentRegistry& registry);

}  // namespace qv
