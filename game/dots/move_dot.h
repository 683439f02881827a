// Carries a moving dot toward its target position; its presence is what makes a dot a moving dot.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace qv {

class MoveDot : public ComponentOf<MoveDot> {
public:
    bool IsMoving = false;  // the position differed from target at the start of this frame's step
    Vec3 target;            // world position; the dot's own position until the board sets one
    float moveSpeed = 3;    // world units per second

    void OnLoad() override;
    void OnFrame() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("moveSpeed", moveSpeed);
    }
};

}  // namespace qv
