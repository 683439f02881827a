/*
 * Turns a mesh and a box into a coverage mask. Ellipses and plain boxes are filled straight from
 * the box, and the remaining meshes are looked up as mark shapes.
 */
#include "platform/raster/shapes.h"

#include "engine/draw_list.h"
#include "platform/raster/mark_shapes.h"

namespace qv::raster {

Mask ShapeMask(Mesh mesh, Box shape, int maskWidth, int maskHeight) {
    Mask mask(maskWidth, maskHeight);
    const float cx = (shape.x0 + shape.x1) * 0.5f, cy = (shape.y0 + shape.y1) * 0.5f;
    const float rx = (shape.x1 - shape.x0) * 0.5f, ry = (shape.y1 - shape.y0) * 0.5f;
    // Negated so that a NaN extent is caught along with a zero or reversed one; the mask is
    // returned blank.
    if (!(rx > 0) || !(ry > 0)) return mask;
    switch (mesh) {
        case Mesh::Disc:
            mask.Fill(Ellipse{cx, cy, rx, ry});
            break;
        case Mesh::Ring:
            mask.Fill(Ellipse{cx, cy, rx, ry});
            mask.Cut(Ellipse{cx, cy, rx * kRingHoleRatio, ry * kRingHoleRatio});
            break;
        case Mesh::Square:
        case Mesh::Quad:
            mask.Fill(RoundedBox{shape, 0});
            break;
        default:
            // A mesh without a mark shape leaves the mask blank.
            if (const MarkShape* mark = MarkShapeOf(mesh)) mask.Fill(MarkDistance{*mark, shape});
            break;
    }
    return mask;
}

}  // namespace qv::raster
