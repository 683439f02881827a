// The level file: a level's settings and its two layers of dots as rows of colour letters, read
// by hand as easily as by the game. It stands for the scene the game plays (one root "Level"
// tagged "Puzzle", its dot templates, its board and dots, any other objects in the general object
// form), which loading builds from it exactly. docs/level-format.md describes it.
//
//   {"level": {"size": [3, 2], "seed": 4, "leaderboard": "quorvel.level.007",
//              "moving": ["R B .", "B R B"], "square": ["R B .", "B R B"]}}
#pragma once

#include <optional>
#include <string>

#include "content/json.h"
#include "content/scene_form.h"
#include "game/level_file/level_file.h"

namespace qv {

class ComponentRegistry;
class Object;

// The form for the registry's scene reader; `registry` must hold the game's components and outlive
// the form.
SceneForm LevelSceneForm(const ComponentRegistry& registry);

struct LevelText {
    std::string text;
    std::string error;  // one line naming `file`, when there is no text
};

// The level file for the level under `root`. What the file cannot hold (a dot unlike the
// standard ones, an object of the level's own outside the general objects, a board away from the
// origin) is refused: the text always builds the very objects it was written from.
LevelText WriteLevelText(const Object& root, const ComponentRegistry& registry, const std::string& file);

}  // namespace qv
