#include "game/dots/dot_marks.h"

namespace qv {

Mesh MarkMeshOf(DotColor color, bool moving) {
    switch (color) {
        case DotColor::Red: return moving ? Mesh::Disc : Mesh::Ring;
        case DotColor::Blue: return moving ? Mesh::Box : Mesh::BoxRing;
        case DotColor::Yellow: return moving ? Mesh::Triangle : Mesh::TriangleRing;
        case DotColor::Green: return moving ? Mesh::Diamond : Mesh::DiamondRing;
        case DotColor::Pink: return moving ? Mesh::Cross : Mesh::CrossRing;
        case DotColor::Purple: return moving ? Mesh::Star : Mesh::StarRing;
    }
    return moving ? Mesh::Disc : Mesh::Ring;
}

}  // namespace qv
