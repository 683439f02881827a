// Relative luminance and contrast ratio of two colours, as the web's accessibility guidelines
// define them: what the game checks its drawn marks and texts against.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace qv {

inline float Luminance(const Color& c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

inline float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace qv
