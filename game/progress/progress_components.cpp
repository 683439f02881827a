/*
 * Ties the level loader's class to the name under which the registry knows it.
 */
#include "game/progress/progress_components.h"

#include "content/component_registry.h"
#include "game/progress/puzzle_load_manager.h"

namespace qv {

void RegisterProgressComponents(ComponentRegistry& registry) {
    registry.Register<PuzzleLoadManager>("PuzzleLoadManager");
}

}  // namespace qv
