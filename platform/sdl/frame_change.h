// Whether a frame shows exactly what the last one drawn showed. A game waiting for a touch draws the
// same picture frame after frame; the window then keeps the picture it has instead of drawing and
// presenting it again, so an idle game costs almost no CPU (or GPU).
#pragma once

#include "engine/draw_list.h"

namespace qv {

bool SameFrame(const DrawList& a, const DrawList& b);

}  // namespace qv
