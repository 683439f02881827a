/*
 * Makes the engine's component types known to a registry; a second call on the same registry
 * aborts, because Add refuses a name already taken.
 */
#include "content/engine_components.h"

#include "content/component_registry.h"
#include "engine/camera.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace qv {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<UIText>("UIText");
    registry.Register<UIImage>("UIImage");
}

}  // namespace qv
