// The colour marks' shapes (the meshes Box to StarRing), each one outline that every frontend
// draws the same way: a filled mark is the closed outline filled and widened by `halfWidth` (its
// corners come out rounded), a "...Ring" is a line of `halfWidth` on either side of it. The mask
// rasteriser reads the outline as a distance, the page strokes and fills it as a canvas path.
//
// Points are on the mesh's one-unit box, centred on (0, 0), y down; a mark with its widening
// stays inside the box.
#pragma once

#include <span>

#include "engine/renderers.h"
#include "platform/raster/mask.h"

namespace qv::raster {

struct MarkPoint {
    float x, y;
};

struct MarkShape {
    std::span<const MarkPoint> outline;  // closed: the last point joins the first
    float halfWidth;
    bool filled;
};

// The mark of `mesh`, or null for the meshes that are no mark.
const MarkShape* MarkShapeOf(Mesh mesh);

// A mark stretched over the box `shape` (mask pixels), as a distance: negative inside.
struct MarkDistance {
    const MarkShape& mark;
    Box shape;
    float Distance(float x, float y) const;
    Box Bounds() const { return shape; }
};

}  // namespace qv::raster
