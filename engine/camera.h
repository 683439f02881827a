// Orthographic camera. Screen pixels have their origin at the bottom-left, y up.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace qv {

class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor{0, 0, 0, 1};

    // Screen pixel (x, y) and a depth in front of the camera to a world point.
    Vec3 ScreenToWorld(const Vec3& screen) const;
    Vec2 WorldToScreen(const Vec3& world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("orthographicSize", orthographicSize);
        visit("backgroundColor", backgroundColor);
    }
};

}  // namespace qv
