// Which finger is "the touch". The game follows one touch: the finger that came down while no
// other was down; when it lifts and others stay, the oldest of them carries on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace qv {

// A finger as a platform names it: the touch device and the finger on it.
struct FingerId {
    std::int64_t device = 0, finger = 0;
    friend bool operator==(const FingerId&, const FingerId&) = default;
};

class FirstTouch {
public:
    // What a finger's event did to the touch the game follows.
    struct Change {
        enum class Kind { None, Down, Move, Up };
        Kind kind = Kind::None;
        Vec2 at;  // screen pixels (Down, Move)
    };

    // A finger already down that is said to come down again has moved.
    Change Down(FingerId id, Vec2 at);
    Change Move(FingerId id, Vec2 at);
    Change Up(FingerId id);
    // Every finger is forgotten (their lifts will never be heard); the touch ends.
    Change Clear();

private:
    struct Finger {
        FingerId id;
        Vec2 at;
    };
    Finger* Find(FingerId id);

    std::vector<Finger> down_;  // oldest first: the first is the touch
};

}  // namespace qv
