// UI layer: rectangles laid out in screen pixels over the world, texts and images.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math.h"

namespace qv {

class World;

// Layout of a UI element, relative to its parent's rectangle (or the whole screen). Sizes and
// offsets are in reference pixels of a 1080 x 1920 portrait screen, scaled to the real screen.
class RectTransform : public ComponentOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};  // a negative x mirrors the element left to right

    // Corners in screen pixels in the element's own order: 0 bottom-left, 1 top-left, 2 top-right,
    // 3 bottom-right, as seen in the element's frame (mirroring and the object's rotation applied).
    std::array<Vec3, 4> GetScreenCorners() const;
    // The unrotated, unscaled rectangle in screen pixels: x, y of the lower-left corner, width, height.
    std::array<float, 4> ScreenRect() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("anchorMin", anchorMin);
        visit("anchorMax", anchorMax);
        visit("pivot", pivot);
        visit("anchoredPosition", anchoredPosition);
        visit("sizeDelta", sizeDelta);
        visit("scale", scale);
    }
};

enum class TextAlign { Left, Center, Right };

template <>
struct EnumNames<TextAlign> {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};

class UIText : public ComponentOf<UIText> {
public:
    std::string text;
    Color color{0, 0, 0, 1};
    float fontSize = 60;  // reference pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;

    template <class V>
    void VisitFields(V& visit) {
        visit("text", text);
        visit("color", color);
        visit("fontSize", fontSize);
        visit("align", align);
        visit("bold", bold);
    }
};

class UIImage : public ComponentOf<UIImage> {
public:
    std::string sprite;  // name of a picture known to the frontend
    Color color{1, 1, 1, 1};

    template <class V>
    void VisitFields(V& visit) {
        visit("sprite", sprite);
        visit("color", color);
    }
};

// Scale from reference pixels to screen pixels for a screen of the given size.
float UIScaleFactor(float screenWidth, float screenHeight);
// Wider than tall: the screen takes its landscape layout.
inline bool IsLandscape(float screenWidth, float screenHeight) { return screenWidth > screenHeight; }

}  // namespace qv
