// Checks of the main scene and the end page when they are read: the screen's elements must all be
// connected, and the end page needs its way back, so that a broken scene is refused with a clear
// message instead of showing a screen with missing parts.
#pragma once

#include <optional>

#include "content/scene_problem.h"

namespace qv {

std::optional<SceneProblem> ValidateScreenScene(const SceneRoots& roots);

}  // namespace qv
