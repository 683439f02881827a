// Fits the orthographic main camera to a board: wide enough for its columns, centred on it.
#pragma once

#include "engine/component.h"

namespace qv {

class PuzzleMaker;

class CameraSize : public ComponentOf<CameraSize> {
public:
    void UpdateCameraSize(const PuzzleMaker& puzzleMaker);

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace qv
