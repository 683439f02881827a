/*
 * Chooses the mesh that stands for a dot's colour and the colour of the backing behind it, from
 * the arguments alone. MarkBackingColor asks LowContrast first, so both apply the same grey
 * threshold.
 */
#include "game/dots/dot_marks.h"

#include <cmath>

namespace qv {

namespace {

constexpr float kLeastContrast = 0.16f;  // of the grey scale, 0 .. 1
constexpr float kTowardInk = 0.4f;

float Grey(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

bool LowContrast(const Color& dot, const Color& background) {
    // Light yellow has a grey of about 0.91 against 0.98 for its background: 0.07 apart, so low
    // contrast.
    return std::fabs(Grey(dot) - Grey(background)) < kLeastContrast;
}

Color MarkBackingColor(const Color& dot, const Color& background, const Color& ink) {
    if (!LowContrast(dot, background)) return background.WithAlpha(1);
    // A background channel of 1 with an ink of 0 gives 1 + (0 - 1) * 0.4 = 0.6.
    auto toward = [](float from, float to) { return from + (to - from) * kTowardInk; };
    return {toward(background.r, ink.r), toward(background.g, ink.g), toward(background.b, ink.b), 1};
}

Mesh MarkMeshOf(DotColor color, bool moving) {
    switch (color) {
        case DotColor::Red: return moving ? Mesh::Disc : Mesh::Ring;
        case DotColor::Blue: return moving ? Mesh::Box : Mesh::BoxRing;
        case DotColor::Yellow: return moving ? Mesh::Triangle : Mesh::TriangleRing;
        case DotColor::Green: return moving ? Mesh::Diamond : Mesh::DiamondRing;
        case DotColor::Pink: return moving ? Mesh::Cross : Mesh::CrossRing;
        case DotColor::Purple: return moving ? Mesh::Star : Mesh::StarRing;
    }
    return moving ? Mesh::Disc : Mesh::Ring;
}

}  // namespace qv
