#include "game/dots/move_dot.h"

#include "engine/object.h"
#include "engine/world.h"

namespace qv {

// A dot that nobody moves stays where it was placed.
void MoveDot::OnLoad() { target = object().position; }

void MoveDot::OnFrame() {
    Vec3& position = object().position;
    IsMoving = !ApproxEqual(position, target);
    if (IsMoving) position = StepToward(position, target, moveSpeed * world().clock().deltaTime());
}

}  // namespace qv
