/*
 * Builds one dot as a detached object owned by the caller. A single flag picks its name, depth,
 * scale and mesh and decides whether it gets a MoveDot. The colour is set twice, as the enum value
 * and as the matching Light shade, and the two must agree.
 */
#include "game/board/dot_factory.h"

#include "engine/renderers.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/game_colors.h"
#include "game/dots/move_dot.h"

namespace qv {

namespace {

// Levels are authored in the Light skin; a dot recognises its colour from it when it loads.
Color AuthoredColor(DotColor color) {
    switch (color) {
        case DotColor::Red: return GameColors::Light_Red;
        case DotColor::Blue: return GameColors::Light_Blue;
        case DotColor::Yellow: return GameColors::Light_Yellow;
        case DotColor::Green: return GameColors::Light_Green;
        case DotColor::Pink: return GameColors::Light_Pink;
        case DotColor::Purple: return GameColors::Light_Purple;
    }
    // A value without a case above ends here and gets an opaque mid grey, so the function returns
    // a colour for whatever it is given.
    return {0.5f, 0.5f, 0.5f, 1};
}

}  // namespace

std::unique_ptr<Object> MakeDotObject(World& world, DotColor color, int i, int j, bool moving) {
    auto object = std::make_unique<Object>(world, moving ? "MovingDot" : "SquareDot");
    object->position = {static_cast<float>(i), static_cast<float>(j), moving ? 0.0f : -4.0f};
    object->localScale = moving ? Vec3{0.5f, 0.5f, 0.5f} : Vec3{0.29f, 0.29f, 0.29f};
    object->AddComponent<MeshRenderer>().mesh = moving ? Mesh::Disc : Mesh::Ring;
    auto& dot = object->AddComponent<Dot>();
    dot.MyColor = color;
    dot.Color = AuthoredColor(color);
    if (moving) object->AddComponent<MoveDot>();
    object->AddComponent<DotTransparency>();
    return object;
}

}  // namespace qv
