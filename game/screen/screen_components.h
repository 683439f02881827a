// Makes the screen's components, the tutorial and the end-of-levels page known to scene files, and
// checks the main scene, the end page and the level list when they are read: the screen's and the
// level list's elements must all be connected, and the end page needs its way back, so that a broken scene is refused with a clear
// message instead of showing a screen with missing parts.
#pragma once

#include <optional>

#include "content/scene_problem.h"

namespace qv {

class ComponentRegistry;

// UIManager, LeaderboardManager, Tutorial, NoMoreLevelsPage, LevelListPage, LevelListButton, and
// the check below.
void RegisterScreenComponents(ComponentRegistry& registry);

std::optional<SceneProblem> ValidateScreenScene(const SceneRoots& roots);

}  // namespace qv
