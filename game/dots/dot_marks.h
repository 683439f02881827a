// Colour marks: with the setting on, every dot colour is drawn as a shape of its own, so that a
// board can be solved without telling its colours apart. A moving dot is the filled shape, a
// square dot its outline (as the disc and the ring are Red's), on a backdrop of the screen's
// background that keeps it apart from the moving dot beneath, whatever their two colours.
#pragma once

#include "engine/renderers.h"
#include "game/dots/dot_color.h"

namespace qv {

// The mesh of a dot of `color`: the filled shape for a moving dot, its outline for a square dot.
Mesh MarkMeshOf(DotColor color, bool moving);

// The backdrop's size against its square dot's.
inline constexpr float kMarkBackdropScale = 1.22f;

}  // namespace qv
