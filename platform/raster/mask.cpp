/*
 * Turns a shape's signed distance at each pixel centre into coverage and merges it into the mask.
 */
#include "platform/raster/mask.h"

namespace qv::raster {

namespace {

std::uint8_t ToByte(float cover) { return static_cast<std::uint8_t>(std::lround(cover * 255.0f)); }

}  // namespace

void Mask::Apply(Box bounds, const void* shape, Distance distance, bool cut) {
    // Bounds from 2.3 to 5.6 visit pixels 1 to 6: the margin leaves room for the soft edge, and
    // clipping keeps the indices within the mask.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x1)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y1)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // A one-pixel ramp across the edge: half covered where the edge passes the centre.
            const float d = distance(shape, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            std::uint8_t& a = alpha_[Index(x, y)];
            // Filling keeps the larger value, so overlapping shapes do not add up; cutting scales
            // what is there, so 128 under half cover becomes 64.
            a = cut ? ToByte(static_cast<float>(a) / 255.0f * (1 - cover)) : std::max(a, ToByte(cover));
        }
}

}  // namespace qv::raster
