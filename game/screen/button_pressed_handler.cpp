/*
 * Keeps a button's rectangle in world units and answers two questions about a press: whether it
 * lands on the button, and whether it follows the last accepted one too closely.
 */
#include "game/screen/button_pressed_handler.h"

#include <array>

#include "engine/camera.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {

void ButtonPressedHandler::SetButtonCorners(float newMinX, float newMaxX, float newMinY, float newMaxY) {
    minX = newMinX;
    maxX = newMaxX;
    minY = newMinY;
    maxY = newMaxY;
}

void ButtonPressedHandler::UpdateCornersFromButton(const Camera& camera, bool mirrored) {
    const Object* element = button.get();
    const auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    std::array<Vec3, 4> corners = rect->GetScreenCorners();
    for (Vec3& corner : corners) corner = camera.ScreenToWorld(corner);
    // Without the swap a mirrored element would get minX above maxX, and no x could pass
    // IsPressed.
    const float left = mirrored ? corners[2].x : corners[0].x;
    const float right = mirrored ? corners[0].x : corners[2].x;
    SetButtonCorners(left, right, corners[0].y, corners[1].y);
}

bool ButtonPressedHandler::IsPressed(float x, float y) const {
    const Object* b = button.get();
    const bool inside = b && b->activeInHierarchy() && minX <= x && x <= maxX && minY <= y && y <= maxY;
    // hasPanel tells a button made without a panel from one whose panel is null now; the latter
    // cannot be pressed.
    if (!hasPanel) return inside;
    const Object* panel = parentPanel.get();
    return inside && panel && panel->activeInHierarchy();
}

bool ButtonPressedHandler::IsPressedTooEarly() {
    const Object* b = button.get();
    const float now = b ? b->world().clock().time() : 0.0f;
    // After a press accepted at 2.0, one at 2.3 is refused and leaves the time alone, so 2.5 is
    // accepted.
    if (now - pressedTime >= minTimeBetweenPresses) {
        pressedTime = now;
        return false;
    }
    return true;
}

}  // namespace qv
