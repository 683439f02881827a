// Makes the board's components and its level rules known to scene files.
#pragma once

namespace qv {

class ComponentRegistry;

// PuzzleMaker and CameraSize, and the level rules as a scene validator.
void RegisterBoardComponents(ComponentRegistry& registry);

}  // namespace qv
