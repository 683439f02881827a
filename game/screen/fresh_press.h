// A press that begins this frame, in screen pixels, for the pages that hit-test their own
// elements in the screen's pixels (the settings page and its button in the menu).
#pragma once

#include <optional>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace qv {

class FreshPress {
public:
    // Where a touch or the mouse went down this frame; nothing while one is held or none is down.
    std::optional<Vec2> Take(const Input& input) {
        const bool down = input.touchCount() > 0 || input.mouseHeld;
        const bool fresh = down && !wasDown_;
        wasDown_ = down;
        if (!fresh) return std::nullopt;
        return input.mouseHeld ? input.mousePosition : input.touches.front();
    }

private:
    bool wasDown_ = true;  // a touch held over from before does not count
};

// Whether `point` lies on the element's rectangle, which must be shown; edges inclusive.
inline bool ElementContains(const Ref<Object>& element, Vec2 point) {
    const auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
    if (!rect || !element->activeInHierarchy()) return false;
    const auto r = rect->ScreenRect();
    return point.x >= r[0] && point.x <= r[0] + r[2] && point.y >= r[1] && point.y <= r[1] + r[3];
}

}  // namespace qv
