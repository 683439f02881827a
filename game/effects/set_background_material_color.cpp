/*
 * Copies the colour of this object's camera into the background renderer's material at creation
 * and again each frame.
 */
#include "game/effects/set_background_material_color.h"

#include "engine/camera.h"
#include "engine/object.h"

namespace qv {

void SetBackgroundMaterialColor::OnCreate() { CopyCameraColor(); }

void SetBackgroundMaterialColor::OnFrame() { CopyCameraColor(); }

void SetBackgroundMaterialColor::CopyCameraColor() {
    const Camera* camera = object().GetComponent<Camera>();
    MeshRenderer* background = FlatBackground.get();
    // With either one absent, the material keeps its colour.
    if (camera && background) background->material.color = camera->backgroundColor;
}

}  // namespace qv
