// Colour marks: with the setting on, every dot colour is drawn as a shape of its own, so that a
// board can be solved without telling its colours apart. A moving dot is the filled shape, a
// square dot its outline (as the disc and the ring are Red's), on a backdrop of the screen's
// background that keeps it apart from the moving dot beneath, whatever their two colours. A dot
// colour almost as light (or dark) as the background, such as the Light skin's yellow, gets a
// darker (or lighter) backing: a rim behind a moving dot, the backdrop of a square dot.
#pragma once

#include "engine/math.h"
#include "engine/renderers.h"
#include "game/dots/dot_color.h"

namespace qv {

// The mesh of a dot of `color`: the filled shape for a moving dot, its outline for a square dot.
Mesh MarkMeshOf(DotColor color, bool moving);

// The backing's size against its dot's.
inline constexpr float kMarkBackdropScale = 1.22f;  // square dots
inline constexpr float kMarkRimScale = 1.12f;       // moving dots

// Whether `dot` stands out too little from `background` in grey alone.
bool LowContrast(const Color& dot, const Color& background);

// The backing of a dot of colour `dot`: the background, or for a low-contrast colour the
// background taken part of the way toward `ink` (the skin's text colour).
Color MarkBackingColor(const Color& dot, const Color& background, const Color& ink);

}  // namespace qv
