// Keeps the flat background the colour of the camera on this object. The background quad covers
// the whole screen, so it is what the player sees: it must follow the camera's colour as the
// background flash eases it, not only take it once at start-up.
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
    void OnFrame() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("FlatBackground", FlatBackground);
    }

private:
    void CopyCameraColor();
};

}  // namespace qv
