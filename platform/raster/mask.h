// Coverage masks drawn from signed distances: each pixel keeps how much of it a shape covers
// (0..255), so edges come out anti-aliased at any size. The frontends tint a mask with an item's
// colour; the masks themselves know nothing of colour or of any platform.
//
// Mask pixels have their origin at the top-left, y down, one unit per pixel; a pixel's centre is at
// (x + 0.5, y + 0.5).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qv::raster {

struct Box {
    float x0, y0, x1, y1;
};

// The length of (x, y). Pixel distances are far from overflow, so the plain root serves, without
// std::hypot's scaling code in the browser build.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance functions: negative inside, positive outside, in pixels.
struct Circle {
    float cx, cy, r;
    float Distance(float x, float y) const { return Length(x - cx, y - cy) - r; }
    Box Bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

// An axis-aligned ellipse; its distance is the circle's, stretched, which is exact enough for one
// pixel of edge.
struct Ellipse {
    float cx, cy, rx, ry;
    float Distance(float x, float y) const {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        return (Length(u, v) - 1) * std::min(rx, ry);
    }
    Box Bounds() const { return {cx - rx, cy - ry, cx + rx, cy + ry}; }
};

// A rectangle whose corners are rounded by `radius` (0: sharp).
struct RoundedBox {
    Box box;
    float radius = 0;
    float Distance(float x, float y) const {
        const float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
        const float hx = (box.x1 - box.x0) * 0.5f - radius, hy = (box.y1 - box.y0) * 0.5f - radius;
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    }
    Box Bounds() const { return box; }
};

// A line from a to b of half-width r with round ends.
struct Capsule {
    float ax, ay, bx, by, r;
    float Distance(float x, float y) const {
        const float dx = bx - ax, dy = by - ay;
        const float length2 = dx * dx + dy * dy;
        const float t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        return Length(x - (ax + t * dx), y - (ay + t * dy)) - r;
    }
    Box Bounds() const {
        return {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
    }
};

class Mask {
public:
    Mask() = default;
    Mask(int width, int height)
        : width_(std::max(width, 0)), height_(std::max(height, 0)),
          alpha_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& alpha() const { return alpha_; }
    std::uint8_t at(int x, int y) const { return alpha_[Index(x, y)]; }

    // Adds the shape to what is covered.
    template <class Shape>
    void Fill(const Shape& shape) {
        Apply(shape.Bounds(), &shape, DistanceOf<Shape>, false);
    }
    // Takes the shape away from what is covered.
    template <class Shape>
    void Cut(const Shape& shape) {
        Apply(shape.Bounds(), &shape, DistanceOf<Shape>, true);
    }

private:
    using Distance = float (*)(const void* shape, float x, float y);
    template <class Shape>
    static float DistanceOf(const void* shape, float x, float y) {
        return static_cast<const Shape*>(shape)->Distance(x, y);
    }
    // Visits the pixels within a pixel of `bounds` with the share of each that the shape covers,
    // adding it or (`cut`) taking it away. One loop for every shape, the shape's distance called
    // through a pointer: a copy of the loop per shape and operation weighed on the browser build.
    void Apply(Box bounds, const void* shape, Distance distance, bool cut);
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace qv::raster
