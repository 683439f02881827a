// The state of a running game as one JSON object: the level beside the main scene, the board, the
// screen's flags and texts, the game services and the whole store (its secrets masked). Keys are part of the runner's
// public interface; new keys may be added, none renamed.
#pragma once

#include "content/json.h"

namespace qv {

class DrawnGameServices;
class World;

Json DumpState(World& world, const DrawnGameServices* services);

}  // namespace qv
