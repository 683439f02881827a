// A dot object as a level carries it, for levels made in code (a new level's templates in the
// level editor, benchmarks, tests): a mesh renderer, the Dot, a MoveDot on moving dots, a fade.
#pragma once

#include <memory>

#include "engine/object.h"
#include "game/dots/dot_color.h"

namespace qv {

class World;

// A dot of `color` on cell (i, j): moving dots at z = 0, square dots at z = -4. It is not yet part
// of the world: add it to a scene under construction.
std::unique_ptr<Object> MakeDotObject(World& world, DotColor color, int i, int j, bool moving);

}  // namespace qv
