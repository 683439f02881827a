// Swings a UI element's rotation about the screen axis around the angle it was authored at, while
// its text or image is visible. The phase follows the game clock, so an element that reappears
// mid-swing carries on from the clock's phase rather than starting over.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/trig.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {

template <class Graphic>
class Oscillation : public ComponentOf<Oscillation<Graphic>> {
public:
    float amplitudeAngle = 5;     // degrees either side of the initial angle
    float oscillationSpeed = 10;  // radians per second

    void OnCreate() override {
        graphic = this->object().template GetComponent<Graphic>();
        initialAngle = this->object().rotation;
    }

    void OnFrame() override {
        const Graphic* shown = graphic.get();
        if (!shown || shown->color.a == 0) return;  // an invisible element keeps its last angle
        const float t = this->world().clock().time();
        // The object's rotation is the layout's only rotation: it turns the element's rectangle.
        this->object().rotation = initialAngle + amplitudeAngle * SineCosine(oscillationSpeed * (t - pausedTime)).sin;
    }

    template <class V>
    void VisitFields(V& visit) {
        visit("amplitudeAngle", amplitudeAngle);
        visit("oscillationSpeed", oscillationSpeed);
    }

private:
    float initialAngle = 0;  // degrees, when the component first became active
    float pausedTime = 0;    // clock offset; nothing in the game changes it
    Ref<Graphic> graphic;    // the element's text or image, whose alpha decides whether it swings
};

using TextOscillation = Oscillation<UIText>;
using ImageOscillation = Oscillation<UIImage>;

}  // namespace qv
