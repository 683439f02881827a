// Small helpers on the screen's texts and images: their fade components, their alpha and their
// objects' active flags. A missing element or fade component is skipped rather than crashing.
#pragma once

#include <type_traits>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/effects/image_transparency.h"
#include "game/effects/text_transparency.h"

namespace qv {

template <class Element>
auto* FadeOf(const Ref<Element>& element) {
    using Fade = std::conditional_t<std::is_same_v<Element, UIText>, TextTransparency, ImageTransparency>;
    Element* e = element.get();
    return e ? e->object().template GetComponent<Fade>() : static_cast<Fade*>(nullptr);
}

template <class Element>
void SetFadeTarget(const Ref<Element>& element, float target) {
    if (auto* fade = FadeOf(element)) fade->target = target;
}

template <class Element>
void SetFade(const Ref<Element>& element, float target, float speed) {
    if (auto* fade = FadeOf(element)) {
        fade->target = target;
        fade->speed = speed;
    }
}

template <class Element>
float AlphaOf(const Ref<Element>& element) {
    return element ? element->color.a : 0.0f;
}

// Sets the alpha at once, keeping red, green and blue.
template <class Element>
void SetAlpha(const Ref<Element>& element, float alpha) {
    if (element) element->color.a = alpha;
}

// Gives the element the red, green and blue of `color` and keeps the alpha it has.
template <class Element>
void SetRgb(const Ref<Element>& element, const Color& color) {
    if (element) element->color = color.WithAlpha(element->color.a);
}

template <class Element>
void SetColor(const Ref<Element>& element, const Color& color) {
    if (element) element->color = color;
}

template <class Element>
void SetObjectActive(const Ref<Element>& element, bool active) {
    if (element) element->object().SetActive(active);
}

inline void SetObjectActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

inline Object* ObjectOf(const Ref<UIText>& text) { return text ? &text->object() : nullptr; }

}  // namespace qv
