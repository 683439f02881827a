// The meshes' shapes as coverage masks, white where covered, for the frontends to tint.
#pragma once

#include "engine/renderers.h"
#include "platform/raster/mask.h"

namespace qv::raster {

// A mask of `maskWidth` x `maskHeight` pixels holding the mesh's one-unit box stretched over the
// box `shape` (mask pixels, which may start between pixels, so that an edge lands where it falls).
Mask ShapeMask(Mesh mesh, Box shape, int maskWidth, int maskHeight);

}  // namespace qv::raster
