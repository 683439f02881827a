/*
 * Swaps a rectangle's five placement fields between the portrait values it came with and the
 * landscape values held by the component. Apply saves the portrait set before it first overwrites
 * anything, so the screen can turn any number of times without losing it.
 */
#include "game/screen/landscape_place.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {

void LandscapePlace::OnLoad() { Apply(IsLandscape(world().screenWidth(), world().screenHeight())); }

namespace {

RectFields FieldsOf(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

}  // namespace

void LandscapePlace::Apply(bool landscape) {
    auto* rect = object().GetComponent<RectTransform>();
    if (!rect) return;
    // Copied once only: after a landscape pass the rectangle holds landscape values, and a second
    // copy would overwrite the portrait ones.
    if (!portrait) portrait = FieldsOf(*rect);
    const RectFields to = landscape ? RectFields{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : *portrait;
    rect->anchorMin = to.anchorMin;
    rect->anchorMax = to.anchorMax;
    rect->pivot = to.pivot;
    rect->anchoredPosition = to.anchoredPosition;
    rect->sizeDelta = to.sizeDelta;
}

RectFields LandscapePlace::Upright() const {
    // Until Apply has run there is no saved copy, and the rectangle itself is read.
    if (portrait) return *portrait;
    const auto* rect = object().GetComponent<RectTransform>();
    return rect ? FieldsOf(*rect) : RectFields{};
}

RectFields UprightFields(const RectTransform& rect) {
    if (const auto* place = rect.object().GetComponent<LandscapePlace>()) return place->Upright();
    return FieldsOf(rect);
}

void PlaceForScreenShape(World& world) {
    const bool landscape = IsLandscape(world.screenWidth(), world.screenHeight());
    world.ForEachObject([landscape](Object& o) {
        if (auto* place = o.GetComponent<LandscapePlace>()) place->Apply(landscape);
    });
}

}  // namespace qv
