// Hit area of one on-screen button in world units, with a minimum time between accepted presses.
// A plain object owned by the screen; it only points at its button and panel.
#pragma once

#include "engine/object.h"
#include "engine/ref.h"

namespace qv {

class Camera;

class ButtonPressedHandler {
public:
    explicit ButtonPressedHandler(Object* buttonObject) : button(buttonObject) {}
    ButtonPressedHandler(Object* buttonObject, Object* panel) : button(buttonObject), parentPanel(panel), hasPanel(true) {}

    void SetButtonCorners(float newMinX, float newMaxX, float newMinY, float newMaxY);
    // Takes the rectangle from the button's on-screen corners, converted to world units by the
    // camera. A mirrored element (the previous-level arrow) has its left edge at corner 2.
    void UpdateCornersFromButton(const Camera& camera, bool mirrored);
    // Whether (x, y) hits the button: it must be active (and its panel, if any), edges inclusive.
    bool IsPressed(float x, float y) const;
    // True while the last accepted press is less than minTimeBetweenPresses ago; otherwise the
    // press is accepted and its time recorded.
    bool IsPressedTooEarly();

    Object* Button() const { return button.get(); }

private:
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    float pressedTime = 0;
    float minTimeBetweenPresses = 0.5f;
    Ref<Object> button;
    Ref<Object> parentPanel;
    bool hasPanel = false;
};

}  // namespace qv
