// Makes the fade, swing and background components known to scene files.
#pragma once

namespace qv {

class ComponentRegistry;

// TextTransparency, ImageTransparency, TextOscillation, ImageOscillation, BackgroundFlash,
// SetBackgroundMaterialColor.
void RegisterEffectsComponents(ComponentRegistry& registry);

}  // namespace qv
