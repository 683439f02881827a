// The game's content: every component type registered, and the build list read from a content
// folder (its build_list.json) before the game starts; each scene's file is read and validated
// when the scene is first loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/content_dir.h"
#include "engine/world.h"

namespace qv {

class ComponentRegistry;

// The registry of every component of the engine and the game; made once.
const ComponentRegistry& GameComponents();

// The scenes of `contentDir`/build_list.json by build index; nullopt with `error` on one line when
// a file is missing or refused. The levels' files become the source of the level list's pars.
std::optional<std::vector<SceneFactory>> LoadGameContent(const std::string& contentDir, std::string& error);

}  // namespace qv
