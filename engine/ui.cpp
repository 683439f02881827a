#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/trig.h"
#include "engine/world.h"

namespace qv {

float UIScaleFactor(float screenWidth, float screenHeight) {
    // Shrink to fit: the whole 1080 x 1920 reference layout stays on screen in any portrait shape,
    // and a landscape screen, laid out on its own, has a reference of 1920 x 1080, so that texts
    // and controls keep the size they have on the same phone held upright.
    if (IsLandscape(screenWidth, screenHeight)) return std::min(screenWidth / 1920.0f, screenHeight / 1080.0f);
    return std::min(screenWidth / 1080.0f, screenHeight / 1920.0f);
}

namespace {

struct Frame {
    float x0, y0, x1, y1, pivotX, pivotY;
};

Frame ComputeFrame(const RectTransform& rt) {
    const World& world = rt.world();
    const float s = UIScaleFactor(world.screenWidth(), world.screenHeight());
    float px = 0, py = 0, pw = world.screenWidth(), ph = world.screenHeight();
    // A parent without a RectTransform ends the climb: the element is then laid out against the
    // whole screen.
    if (const Object* parent = rt.object().parent())
        if (const auto* parentRect = parent->GetComponent<RectTransform>()) {
            const auto r = parentRect->ScreenRect();
            px = r[0], py = r[1], pw = r[2], ph = r[3];
        }
    const float ax0 = px + rt.anchorMin.x * pw, ax1 = px + rt.anchorMax.x * pw;
    const float ay0 = py + rt.anchorMin.y * ph, ay1 = py + rt.anchorMax.y * ph;
    // With equal anchors the span is zero and sizeDelta is the whole size; otherwise it adds to
    // the stretched span. On a 540 x 1920 screen s is 0.5, so 100 gives 50 pixels.
    const float width = (ax1 - ax0) + rt.sizeDelta.x * s;
    const float height = (ay1 - ay0) + rt.sizeDelta.y * s;
    const float pivotX = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x * s;
    const float pivotY = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y * s;
    const float x0 = pivotX - width * rt.pivot.x, y0 = pivotY - height * rt.pivot.y;
    return {x0, y0, x0 + width, y0 + height, pivotX, pivotY};
}

}  // namespace

std::array<float, 4> RectTransform::ScreenRect() const {
    const Frame f = ComputeFrame(*this);
    return {f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0};
}

std::array<Vec3, 4> RectTransform::GetScreenCorners() const {
    const Frame f = ComputeFrame(*this);
    const float radians = object().rotation * 3.14159265358979f / 180.0f;
    const auto [sn, c] = SineCosine(radians);
    const float local[4][2] = {{f.x0, f.y0}, {f.x0, f.y1}, {f.x1, f.y1}, {f.x1, f.y0}};
    std::array<Vec3, 4> corners{};
    for (int k = 0; k < 4; ++k) {
        // Scale comes before rotation and both work around the pivot, which stays put. Children do
        // not inherit either, since they are laid out from ScreenRect.
        const float dx = (local[k][0] - f.pivotX) * scale.x, dy = (local[k][1] - f.pivotY) * scale.y;
        corners[static_cast<size_t>(k)] = {f.pivotX + dx * c - dy * sn, f.pivotY + dx * sn + dy * c, 0};
    }
    return corners;
}

}  // namespace qv
