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

// Distance functions: negative inside, positive outside, in pixels.
struct Circle {
    float cx, cy, r;
    float Distance(float x, float y) const { return std::hypot(x - cx, y - cy) - r; }
    Box Bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

// An axis-aligned ellipse; its distance is the circle's, stretched, which is exact enough for one
// pixel of edge.
struct Ellipse {
    float cx, cy, rx, ry;
    float Distance(float x, float y) const {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        return (std::hypot(u, v) - 1) * std::min(rx, ry);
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
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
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
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - r;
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
        Apply(shape, [](std::uint8_t& a, float cover) { a = std::max(a, ToByte(cover)); });
    }
    // Takes the shape away from what is covered.
    template <class Shape>
    void Cut(const Shape& shape) {
        Apply(shape, [](std::uint8_t& a, float cover) { a = ToByte(static_cast<float>(a) / 255.0f * (1 - cover)); });
    }

private:
    static std::uint8_t ToByte(float cover) { return static_cast<std::uint8_t>(std::lround(cover * 255.0f)); }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    // Visits the pixels within a pixel of the shape's bounds with the share of each that it covers.
    template <class Shape, class Op>
    void Apply(const Shape& shape, Op op) {
        const Box b = shape.Bounds();
        const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 1);
        const int x1 = std::min(width_, static_cast<int>(std::ceil(b.x1)) + 1);
        const int y1 = std::min(height_, static_cast<int>(std::ceil(b.y1)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // A one-pixel ramp across the edge: half covered where the edge passes the centre.
                const float d = shape.Distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0) op(alpha_[Index(x, y)], cover);
            }
    }

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace qv::raster
