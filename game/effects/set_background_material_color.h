// Gives the flat background the colour of the camera on this object, once, at start-up. Later skin
// changes are the screen's to apply.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/renderers.h"

namespace qv {

class SetBackgroundMaterialColor : public ComponentOf<SetBackgroundMaterialColor> {
public:
    // Materials belong to their renderer, so the flat background is named by its renderer.
    Ref<MeshRenderer> FlatBackground;

    void OnCreate() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("FlatBackground", FlatBackground);
    }
};

}  // namespace qv
