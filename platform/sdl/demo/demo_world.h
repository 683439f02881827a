// A board-like scene made of engine parts only, to look at the renderer and to time it: a lattice
// of moving dots with square dots in front, texts, pictures, a mirrored arrow and a turned text.
#pragma once

#include "engine/world.h"

namespace qv::demo {

struct DemoLayout {
    int columns = 4, rows = 4;
    int extraTexts = 0;  // more text lines under the board, for timing
};

// Fills `world` (with its screen size set) with the scene.
void BuildDemoWorld(World& world, const DemoLayout& layout);

}  // namespace qv::demo
