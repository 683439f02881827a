#include "platform/raster/mark_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::raster {

namespace {

// Sized so that every filled mark weighs about as much as a disc, and every outline about as much
// as a ring, at the same scale.
constexpr MarkPoint kBox[] = {{-0.35f, -0.35f}, {0.35f, -0.35f}, {0.35f, 0.35f}, {-0.35f, 0.35f}};
constexpr MarkPoint kBoxRing[] = {{-0.37f, -0.37f}, {0.37f, -0.37f}, {0.37f, 0.37f}, {-0.37f, 0.37f}};
// Point up, lowered so that it stands in the middle of its cell.
constexpr MarkPoint kTriangle[] = {{0, -0.39f}, {0.41f, 0.32f}, {-0.41f, 0.32f}};
constexpr MarkPoint kTriangleRing[] = {{0, -0.36f}, {0.38f, 0.30f}, {-0.38f, 0.30f}};
constexpr MarkPoint kDiamond[] = {{0, -0.44f}, {0.44f, 0}, {0, 0.44f}, {-0.44f, 0}};
constexpr MarkPoint kDiamondRing[] = {{0, -0.42f}, {0.42f, 0}, {0, 0.42f}, {-0.42f, 0}};
constexpr float kArm = 0.13f, kReach = 0.41f;
constexpr MarkPoint kCross[] = {{-kArm, -kReach}, {kArm, -kReach}, {kArm, -kArm},  {kReach, -kArm},
                                {kReach, kArm},   {kArm, kArm},    {kArm, kReach}, {-kArm, kReach},
                                {-kArm, kArm},    {-kReach, kArm}, {-kReach, -kArm}, {-kArm, -kArm}};
// Its outline is two strokes through the middle, each drawn there and back.
constexpr MarkPoint kCrossRing[] = {{0, -0.39f}, {0, 0.39f}, {0, 0}, {-0.39f, 0}, {0.39f, 0}, {0, 0}};

// A five-pointed star, point up, with its inner corners at `inner` of its reach.
constexpr std::array<MarkPoint, 10> StarPoints(float reach, float inner, float lowered) {
    std::array<MarkPoint, 10> points{};
    // cos and sin of k * 36 degrees from straight up, for k = 0 .. 9 (constexpr has no trigonometry).
    constexpr float kSin[] = {0, 0.587785f, 0.951057f, 0.951057f, 0.587785f, 0, -0.587785f, -0.951057f, -0.951057f, -0.587785f};
    constexpr float kCos[] = {1, 0.809017f, 0.309017f, -0.309017f, -0.809017f, -1, -0.809017f, -0.309017f, 0.309017f, 0.809017f};
    for (int k = 0; k < 10; ++k) {
        const float r = k % 2 == 0 ? reach : reach * inner;
        points[static_cast<size_t>(k)] = {r * kSin[k], lowered - r * kCos[k]};
    }
    return points;
}
constexpr auto kStar = StarPoints(0.49f, 0.5f, 0.04f);
constexpr auto kStarRing = StarPoints(0.45f, 0.5f, 0.04f);

const MarkShape kMarks[] = {
    {kBox, 0.09f, true},      {kBoxRing, 0.09f, false},      {kTriangle, 0.08f, true},
    {kTriangleRing, 0.08f, false}, {kDiamond, 0.05f, true},   {kDiamondRing, 0.08f, false},
    {kCross, 0.05f, true},    {kCrossRing, 0.09f, false},    {kStar, 0.03f, true},
    {kStarRing, 0.06f, false},
};

float SegmentDistance(float px, float py, MarkPoint a, MarkPoint b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return Length(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

const MarkShape* MarkShapeOf(Mesh mesh) {
    const int index = static_cast<int>(mesh) - static_cast<int>(Mesh::Box);
    if (index < 0 || index >= static_cast<int>(std::size(kMarks))) return nullptr;
    return &kMarks[index];
}

// Measured in the unit box and scaled back by its smaller side, which is exact for the square
// boxes that dots have and near enough for one pixel of edge otherwise.
float MarkDistance::Distance(float x, float y) const {
    const float w = shape.x1 - shape.x0, h = shape.y1 - shape.y0;
    const float u = (x - (shape.x0 + shape.x1) * 0.5f) / w, v = (y - (shape.y0 + shape.y1) * 0.5f) / h;
    const auto& points = mark.outline;
    float nearest = 1e9f;
    bool inside = false;
    for (size_t k = 0, last = points.size() - 1; k < points.size(); last = k++) {
        const MarkPoint a = points[last], b = points[k];
        nearest = std::min(nearest, SegmentDistance(u, v, a, b));
        // Even-odd crossing of a ray to the right.
        if ((a.y > v) != (b.y > v) && u < a.x + (v - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    const float signedDistance = mark.filled && inside ? -nearest : nearest;
    return (signedDistance - mark.halfWidth) * std::min(w, h);
}

}  // namespace qv::raster
