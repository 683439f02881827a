// Makes the level loader known to scene files. (The end-of-levels page is registered with the
// screen's components.)
#pragma once

namespace qv {

class ComponentRegistry;

// PuzzleLoadManager.
void RegisterProgressComponents(ComponentRegistry& registry);

}  // namespace qv
