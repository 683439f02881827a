// Fades the alpha of a dot's own material toward a target alpha. The board sets every dot's alpha
// to 0 when a level starts and recolouring resets it; the fade carries on from what they left.
#pragma once

#include "engine/renderers.h"
#include "game/effects/alpha_fade.h"

namespace qv {

class DotTransparency : public AlphaFade<MeshRenderer, DotTransparency> {};

}  // namespace qv
