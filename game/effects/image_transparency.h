// Fades a UI image's alpha toward `target` and then rests until someone writes a new target.
#pragma once

#include "engine/ui.h"
#include "game/effects/alpha_fade.h"

namespace qv {

class ImageTransparency : public AlphaFade<UIImage, ImageTransparency> {};

}  // namespace qv
