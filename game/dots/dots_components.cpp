/*
 * Registers each dot component type under a string equal to its class name, in the registry the
 * caller passes in.
 */
#include "game/dots/dots_components.h"

#include "content/component_registry.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/move_dot.h"

namespace qv {

void RegisterDotsComponents(ComponentRegistry& registry) {
    registry.Register<Dot>("Dot");
    registry.Register<MoveDot>("MoveDot");
    registry.Register<DotTransparency>("DotTransparency");
}

}  // namespace qv
