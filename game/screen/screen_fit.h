// Keeps the screen usable when its size changes (a window resized, a phone turned): the camera is
// fitted to a board once per level, and the buttons' hit areas are world rectangles computed from
// that fit, so both are redone for the new size, here and nowhere else.
#pragma once

#include "engine/math.h"

namespace qv {

class World;

// Puts every element in its place for the screen's shape (landscape_place.h), refits the main
// camera to the current board and recomputes the buttons' hit areas. The camera and the hit areas
// wait while no board is registered (a level loading, the end-of-levels page): the next board
// fits itself to the size it finds.
void RefitScreen(World& world);

// Calls RefitScreen once whenever the world's screen size differs from the last one seen; run it
// before every World::Step.
class ScreenSizeWatch {
public:
    void BeforeStep(World& world);

private:
    Vec2 seen_;
};

}  // namespace qv
