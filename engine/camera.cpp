/*
 * Maps between screen pixels and world points: both directions measure from the screen's centre,
 * which lies at the camera object's position, and scale by UnitsPerPixel.
 */
#include "engine/camera.h"

#include "engine/object.h"
#include "engine/world.h"

namespace qv {

float Camera::UnitsPerPixel() const {
    const float height = world().screenHeight();
    return height > 0 ? 2.0f * orthographicSize / height : 0.0f;
}

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
    const Vec3 eye = object().position;
    const float upp = UnitsPerPixel();
    return {eye.x + (screen.x - world().screenWidth() * 0.5f) * upp,
            eye.y + (screen.y - world().screenHeight() * 0.5f) * upp, eye.z + screen.z};
}

Vec2 Camera::WorldToScreen(const Vec3& point) const {
    const Vec3 eye = object().position;
    const float upp = UnitsPerPixel();
    // A zero orthographicSize or screen height gives zero here, and the divisions below need a
    // non-zero scale.
    if (upp == 0) return {};
    return {(point.x - eye.x) / upp + world().screenWidth() * 0.5f,
            (point.y - eye.y) / upp + world().screenHeight() * 0.5f};
}

}  // namespace qv
