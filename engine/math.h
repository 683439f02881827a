// Small single-precision vector and colour types shared by the engine and the game.
#pragma once

#include <cmath>

namespace qv {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// Squared distance below which two positions or colours count as equal: the float square of 1e-5.
inline constexpr float kEqualitySqrDistance = 9.99999944E-11f;

inline bool ApproxEqual(const Vec3& a, const Vec3& b) {
    return (a - b).SqrMagnitude() < kEqualitySqrDistance;
}

inline bool ApproxEqual(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kEqualitySqrDistance;
}

// Moves `current` toward `target` by at most `maxDistance` along the straight line, landing exactly on
// the target when it is within reach.
inline Vec3 StepToward(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 diff = target - current;
    const float sqr = diff.SqrMagnitude();
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    const float length = std::sqrt(sqr);
    return current + diff / length * maxDistance;
}

}  // namespace qv
