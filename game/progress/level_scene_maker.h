// Turns a level file's text into a scene the world can load, for a level made while the game runs
// (the day's puzzle). The session sets it, as it holds the content registry the scene is read with.
#pragma once

#include <functional>
#include <string>

#include "engine/world.h"

namespace qv {

// An empty factory, with `error` on one line, when the text is refused.
using LevelSceneMaker = std::function<SceneFactory(const std::string& text, const std::string& name, std::string& error)>;

void SetLevelSceneMaker(LevelSceneMaker maker);
const LevelSceneMaker& GetLevelSceneMaker();

}  // namespace qv
