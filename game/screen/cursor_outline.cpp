#include "game/screen/cursor_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/contrast.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/world.h"

namespace qv {
namespace {

// World units, a cell being one: the outline runs in the gap between the square's moving dots
// (half a unit across, a unit apart) and their neighbours', clear of both.
constexpr float kHalfSide = 0.87f;
constexpr float kThickness = 0.07f;
// Nearer the camera than the square dots (-4), so that no dot covers it.
constexpr float kDepth = -6;
constexpr int kMainScene = 0;
constexpr float kLeastContrast = 3;

}  // namespace

Color CursorOutline::ColorOn(const Color& background, const Color& text) {
    if (Contrast(text, background) >= kLeastContrast) return text.WithAlpha(1);
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    return Contrast(black, background) >= Contrast(white, background) ? black : white;
}

void CursorOutline::Make(World& world) {
    Object& root = world.CreateObject("KeyboardCursor", nullptr, kMainScene);
    root_ = Ref<Object>(&root);
    for (Ref<Object>& edge : edges_) {
        Object& object = world.CreateObject("Edge", &root);
        object.AddComponent<MeshRenderer>().mesh = Mesh::Quad;
        edge = Ref<Object>(&object);
    }
}

void CursorOutline::Show(World& world, board::Cell square, const Color& color) {
    if (!root_) Make(world);
    const float x = static_cast<float>(square.i) + 0.5f, y = static_cast<float>(square.j) + 0.5f;
    // The sides close the corners; the top and bottom end halfway into them, so that however
    // each edge is rounded to pixels none sticks out past a corner.
    const float side = 2 * kHalfSide + kThickness, between = 2 * kHalfSide;
    struct Place {
        Vec3 at, scale;
    };
    const Place places[] = {{{x, y - kHalfSide, kDepth}, {between, kThickness, 1}},
                            {{x, y + kHalfSide, kDepth}, {between, kThickness, 1}},
                            {{x - kHalfSide, y, kDepth}, {kThickness, side, 1}},
                            {{x + kHalfSide, y, kDepth}, {kThickness, side, 1}}};
    for (std::size_t k = 0; k < edges_.size(); ++k) {
        Object* edge = edges_[k].get();
        if (!edge) continue;
        edge->position = places[k].at;
        edge->localScale = places[k].scale;
        edge->GetComponent<MeshRenderer>()->material.color = color;
    }
    if (Object* root = root_.get()) root->SetActive(true);
    shown_ = square;
}

void CursorOutline::Hide() {
    if (Object* root = root_.get()) root->SetActive(false);
    shown_.reset();
}

}  // namespace qv
