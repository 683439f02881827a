// Eases the main camera's background colour toward `TargetColor` at 0.1 per second of straight-line
// distance in red, green and blue, landing exactly on it. The screen writes the target.
#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace qv {

class BackgroundFlash : public ComponentOf<BackgroundFlash> {
public:
    Color TargetColor;  // the camera's background when the component first becomes active

    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    void VisitFields(V& /*visit*/) {}  // everything is taken from the camera at start-up

private:
    Ref<Camera> myCamera;
};

}  // namespace qv
