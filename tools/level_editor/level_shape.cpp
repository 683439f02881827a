/*
 * Judges a scene's object tree as a level and describes the first thing wrong in one line, or
 * returns nothing. The checks go from the root inwards: a root exists, carries the tag, stands
 * alone and has a board. The emptiness check must stay first, because the others read the first
 * root.
 */
#include "tools/level_editor/level_shape.h"

#include <functional>

#include "engine/object.h"
#include "game/board/puzzle_maker.h"

namespace qv::editor {

namespace {

// Searches depth first and includes the object itself, so a board on the root counts too.
bool HasBoard(const Object& object) {
    if (object.GetComponent<PuzzleMaker>()) return true;
    for (const auto& child : object.children())
        if (HasBoard(*child)) return true;
    return false;
}

std::string RootPlace(std::size_t index, const Object& root) {
    return "/objects/" + std::to_string(index) + " (" + root.name + ")";
}

}  // namespace

std::optional<std::string> LevelShapeProblem(const SceneRoots& roots, const std::string& file) {
    if (roots.empty()) return file + ": /objects: a level needs a root object tagged \"Puzzle\"";
    if (roots[0]->tag != kLevelTag)
        return file + ": " + RootPlace(0, *roots[0]) +
               ": a level's root must be tagged \"Puzzle\": the level loader removes the level by that tag";
    if (roots.size() > 1)
        return file + ": " + RootPlace(1, *roots[1]) +
               ": a level keeps everything under its one root; this object would stay on after the level is left";
    if (!HasBoard(*roots[0])) return file + ": " + RootPlace(0, *roots[0]) + ": a level needs a board (PuzzleMaker)";
    return std::nullopt;
}

}  // namespace qv::editor
