// Mesh renderers with per-object materials.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace qv {

// The shapes the renderers know, each one world unit across before the object's scale.
enum class Mesh { Disc, Square, Ring, Quad };

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    Mesh mesh = Mesh::Disc;
    Material material;  // owned: colouring one renderer never changes another
};

}  // namespace qv
