/*
 * Binds each effect class to the type name it is registered under, so renaming a string here also
 * means renaming it in the scenes that use it.
 */
#include "game/effects/effects_components.h"

#include "content/component_registry.h"
#include "game/effects/background_flash.h"
#include "game/effects/image_transparency.h"
#include "game/effects/oscillation.h"
#include "game/effects/set_background_material_color.h"
#include "game/effects/text_transparency.h"

namespace qv {

void RegisterEffectsComponents(ComponentRegistry& registry) {
    registry.Register<TextTransparency>("TextTransparency");
    registry.Register<ImageTransparency>("ImageTransparency");
    // The two swings are instantiations of one template, each under its own name.
    registry.Register<TextOscillation>("TextOscillation");
    registry.Register<ImageOscillation>("ImageOscillation");
    registry.Register<BackgroundFlash>("BackgroundFlash");
    registry.Register<SetBackgroundMaterialColor>("SetBackgroundMaterialColor");
}

}  // namespace qv
