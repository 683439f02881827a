// The fade shared by texts, images and dots: every frame the element's alpha, read afresh so that
// other writers are respected, moves toward `target` by at most `speed` x frame time and lands
// exactly on it; red, green and blue are kept.
#pragma once

#include <algorithm>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/renderers.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {

inline float FadeStep(float alpha, float target, float speed, float frameTime) {
    const float step = speed * frameTime;
    return alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
}

inline Color& FadedColor(UIText& text) { return text.color; }
inline Color& FadedColor(UIImage& image) { return image.color; }
inline Color& FadedColor(MeshRenderer& renderer) { return renderer.material.color; }  // the dot's own

template <class Element, class Derived>
class AlphaFade : public ComponentOf<Derived> {
public:
    float target = 1;    // alpha
    float speed = 0.5f;  // alpha per second

    void OnCreate() override { element = this->object().template GetComponent<Element>(); }

    void OnFrame() override {
        Element* faded = element.get();
        if (!faded) return;
        float& alpha = FadedColor(*faded).a;
        if (alpha == target) {
            OnTargetReached();
            return;
        }
        alpha = FadeStep(alpha, target, speed, this->world().clock().deltaTime());
    }

    template <class V>
    void VisitFields(V& visit) {
        visit("target", target);
        visit("speed", speed);
    }

protected:
    // Runs in each frame that finds the alpha on its target; by default the fade rests.
    virtual void OnTargetReached() {}

private:
    Ref<Element> element;  // found when the component first becomes active
};

}  // namespace qv
