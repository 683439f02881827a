// The build list: the scene files by build index. The game reads a scene's file when it first
// loads that scene, so that start-up reads only what it shows; the build and the tests read them
// all at once, so that a broken level never ships.
//
//   {"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/001.json"]}
//
// Paths are relative to the build list's folder and must stay inside it; "" is an empty scene; an
// array of paths puts the roots of those files at one build index (pages over the screen, each
// loaded on its own by its root's name). A file named more than once is read and validated once,
// at its first build index.
#pragma once

#include <string>
#include <vector>

#include "content/build_list_files.h"
#include "content/component_registry.h"
#include "engine/world.h"

namespace qv {

struct BuildListLoad {
    std::vector<SceneFactory> scenes;  // by build index; empty when there is an error
    std::string error;                 // the first problem, on one line
    std::vector<std::string> files;    // each scene's file by build index; empty for ""

    bool ok() const { return error.empty(); }
};

enum class SceneReading {
    WhenLoaded,  // each file on its scene's first load, then kept; a refusal then is the world's
                 // failure (World::Fail), and the scene stays empty
    AllNow,      // every file before the list is given out: the first refusal is the list's error
};

BuildListLoad LoadBuildList(const std::string& path, const ComponentRegistry& registry,
                            SceneReading reading = SceneReading::WhenLoaded);

}  // namespace qv
