// Carries a moving dot toward its target position; its presence is what makes a dot a moving dot.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace qv {

class MoveDot : public ComponentOf<MoveDot> {
public:
    bool IsMoving = false;
    Vec3 target;
    float moveSpeed = 3;

    void OnLoad() override;
    void OnFrame() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("moveSpeed", moveSpeed);
    }
};

}  // namespace qv
