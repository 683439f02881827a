// One frame described without any platform: what to draw, where, in what order. Every frontend
// rasterises the same list, so the native window and the browser show the same picture.
//
// Screen pixels have their origin at the bottom-left, y up; rotations are degrees counter-clockwise
// as seen on screen. Items are listed in drawing order: the world's shapes back to front, then the
// UI elements in hierarchy order, those of the scenes loaded beside the first scene before the
// first scene's own.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace qv {

class World;

// A Ring is a disc with a round hole in its middle; the hole is this share of its width.
inline constexpr float kRingHoleRatio = 0.6f;

// A mesh renderer projected to the screen: the mesh's one-unit box scaled to `size` pixels and
// turned by `rotation` about `center`.
struct ShapeItem {
    Mesh mesh = Mesh::Disc;
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    Color color;
    float depth = 0;  // world z; larger is farther
};

// Where a UI element lies: its rectangle before scaling (`size`, with the pivot at `pivotOffset`
// from the rectangle's lower-left corner), scaled about the pivot (a negative x mirrors it left to
// right) and turned about it, the pivot standing at `pivot` on screen.
struct UIPlacement {
    Vec2 pivot;
    Vec2 pivotOffset;
    Vec2 size;
    Vec2 scale{1, 1};
    float rotation = 0;

    // A point of the rectangle (pixels from its lower-left corner, before scaling) on screen.
    Vec2 ToScreen(Vec2 local) const;
    // Screen corners in the element's own order: 0 bottom-left, 1 top-left, 2 top-right,
    // 3 bottom-right, as seen in the element's frame.
    std::array<Vec2, 4> Corners() const;
    bool mirroredX() const { return scale.x < 0; }
    bool mirroredY() const { return scale.y < 0; }
};

struct TextItem {
    UIPlacement place;
    std::string text;
    float fontPixels = 0;  // the font's size on this screen
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color color;
};

struct ImageItem {
    UIPlacement place;
    std::string sprite;  // a picture's name; empty: a plain rectangle
    Color color;
};

using DrawItem = std::variant<ShapeItem, TextItem, ImageItem>;

struct DrawList {
    int width = 0, height = 0;  // screen pixels
    float uiScale = 1;          // reference pixels to screen pixels, for pictures' details
    Color background{0, 0, 0, 1};
    std::vector<DrawItem> items;
};

// The frame `world` shows now, on its screen size, through its main camera. Without a main camera
// the world's shapes are not drawn and the background is black; the UI is drawn all the same. An
// opaque quad over the whole screen becomes the background, with what lies behind it left out.
DrawList BuildDrawList(const World& world);

// Where a UI element with this layout lies on the world's screen.
UIPlacement PlaceUIElement(const RectTransform& rect);

}  // namespace qv
