// Fades the alpha of a dot's own material toward a target alpha.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/renderers.h"

namespace qv {

class DotTransparency : public ComponentOf<DotTransparency> {
public:
    float target = 1;
    float speed = 0.5f;

    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("target", target);
        visit("speed", speed);
    }

private:
    Ref<MeshRenderer> myRenderer;
};

}  // namespace qv
