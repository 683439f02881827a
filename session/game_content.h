// The game's content: every component type registered, and the build list read from a content
// folder (its build_list.json) before the game starts; each scene's file is read and validated
// when the scene is first loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace qv {

class ComponentRegistry;

// The content folder a run uses: `requested` when given, else the `data` folder beside the
// executable when it holds a build_list.json (an installed game), else the source tree's `data`
// folder (a build run from its build folder). Both the window and the headless runner use it.
std::string FindContentDir(const std::string& requested);

// The registry of every component of the engine and the game; made once.
const ComponentRegistry& GameComponents();

// The scenes of `contentDir`/build_list.json by build index; nullopt with `error` on one line when
// a file is missing or refused. The levels' files become the source of the level list's pars.
std::optional<std::vector<SceneFactory>> LoadGameContent(const std::string& contentDir, std::string& error);

}  // namespace qv
