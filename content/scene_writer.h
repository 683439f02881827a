// Objects to scene files (the level editor saves with it) and to state dumps (the headless runner
// writes them), through the same field visitors that read them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/component_registry.h"
#include "content/json.h"

namespace qv {

struct SceneText {
    std::string text;
    std::string error;  // one line naming `file`, the place and the reason, when there is no text
};

// The scene file for `roots` and everything under them. References are written as paths from
// these roots. What the file could not hold faithfully (a reference out of the scene, an
// unregistered component, a number that is not finite, text that is not UTF-8) is refused, and
// the text is read back before it is given out, so it always reads back to the same objects.
SceneText WriteSceneText(const std::vector<const Object*>& roots, const ComponentRegistry& registry,
                         const std::string& file = "scene");

struct SceneSave {
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

// Writes the scene file atomically: on any refusal or failure the old file stays as it was.
SceneSave SaveScene(const std::vector<const Object*>& roots, const std::filesystem::path& path,
                    const ComponentRegistry& registry);

// State dumps: `object` with its components' fields and its children, in the scene file's shape.
// References are written as paths from their own scene root; nothing is refused.
Json DumpObject(const Object& object, const ComponentRegistry& registry);
// {"objects": [...]}: every root of the world.
Json DumpWorld(const World& world, const ComponentRegistry& registry);

}  // namespace qv
