// Registers the engine's own components under their type names in scene files.
#pragma once

namespace qv {

class ComponentRegistry;

// Camera, MeshRenderer, RectTransform, UIText, UIImage.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace qv
