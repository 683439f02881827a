// Where a UI element stands on a landscape screen, when that differs from its place upright: the
// landscape layout puts the board on the left and the texts and controls on the right, rather
// than shrinking the portrait column. The element's own rectangle is its portrait place; this
// component keeps both and gives the element the one for the screen's shape. The scene file gives
// every field, as it does for the rectangle itself.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace qv {

class RectTransform;
class World;

// A rectangle's place: what LandscapePlace swaps.
struct RectFields {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

class LandscapePlace : public ComponentOf<LandscapePlace> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void OnLoad() override;  // a page loaded later takes the place for the screen it finds
    void Apply(bool landscape);
    // The place upright, as the scene gave it.
    RectFields Upright() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("anchorMin", anchorMin);
        visit("anchorMax", anchorMax);
        visit("pivot", pivot);
        visit("anchoredPosition", anchoredPosition);
        visit("sizeDelta", sizeDelta);
    }

private:
    std::optional<RectFields> portrait;  // the rectangle as the scene gave it, kept on first use
};

// Where the rectangle stands upright: its LandscapePlace's upright place, else its own.
RectFields UprightFields(const RectTransform& rect);

// Every element of the world in its place for the screen's shape, shown or not (the menu's hit
// areas are read while it is closed).
void PlaceForScreenShape(World& world);

}  // namespace qv
