// The board's view of one dot of its level, and the grids of cells that point into that table.
//
// The parts of a dot that the board writes (its object, its Dot, its MoveDot, its fade) are found
// once, when the level is scanned, and kept together, so that placing a dot costs a few stores and
// no lookups.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/object.h"
#include "engine/ref.h"
#include "game/dots/dot_color.h"
#include "game/board/model/grid.h"

namespace qv {

class Dot;
class MoveDot;
class DotTransparency;

struct BoardDot {
    Ref<Object> life;  // reads null once the dot's object is destroyed
    Object* object = nullptr;
    Dot* dot = nullptr;
    MoveDot* mover = nullptr;  // moving dots only
    DotTransparency* fade = nullptr;

    bool alive() const { return life.get() != nullptr; }
};

// The dot's colour, or none for no dot.
std::optional<DotColor> ColorOf(const BoardDot* d);

// The board's grids of dots: each cell holds the index of a dot in the board's table, or kNoDot for
// a hole.
class DotGrid : public board::Grid<std::int32_t> {
public:
    static constexpr std::int32_t kNoDot = -1;

    DotGrid() : Grid(0, 0, kNoDot) {}
    DotGrid(int width, int height) : Grid(width, height, kNoDot) {}
};

}  // namespace qv
