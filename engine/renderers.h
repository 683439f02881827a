// Mesh renderers with per-object materials.
#pragma once

#include <string>

#include "engine/enum_names.h"

#include "engine/component.h"
#include "engine/math.h"

namespace qv {

// The shapes the renderers know, each one world unit across before the object's scale. Box to
// StarRing are the dots' colour marks: a filled shape and its outline ("...Ring", as a Ring is a
// Disc's), drawn from one outline each (platform/raster/mark_shapes.h).
enum class Mesh {
    Disc, Square, Ring, Quad,
    Box, BoxRing, Triangle, TriangleRing, Diamond, DiamondRing, Cross, CrossRing, Star, StarRing,
};

template <>
struct EnumNames<Mesh> {
    static constexpr std::array<std::string_view, 14> names{
        "Disc", "Square", "Ring", "Quad", "Box", "BoxRing", "Triangle", "TriangleRing",
        "Diamond", "DiamondRing", "Cross", "CrossRing", "Star", "StarRing"};
};

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};

    template <class V>
    void VisitFields(V& visit) {
        visit("name", name);
        visit("color", color);
    }
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    Mesh mesh = Mesh::Disc;
    Material material;  // owned: colouring one renderer never changes another

    template <class V>
    void VisitFields(V& visit) {
        visit("mesh", mesh);
        visit("material", material);
    }
};

}  // namespace qv
