// Fits the orthographic main camera to a board: upright, wide enough for its columns and centred
// on it; on a landscape screen, in the part left of the texts' and buttons' column.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace qv {

class Camera;
class PuzzleMaker;

struct CameraFit {
    float orthographicSize = 0;
    Vec3 position;
};

// How the camera shows the board on an upright screen of that size (the tutorial's places are
// authored for the 1080 x 1920 one).
CameraFit FitUpright(const PuzzleMaker& puzzleMaker, float screenWidth, float screenHeight);

class CameraSize : public ComponentOf<CameraSize> {
public:
    // The landscape layout's column of texts and buttons at the right, in reference pixels.
    static constexpr float kLandscapeColumn = 840;

    void UpdateCameraSize(const PuzzleMaker& puzzleMaker);

    template <class V>
    void VisitFields(V&) {}

private:
    void FitInColumn(Camera& camera, const PuzzleMaker& puzzleMaker);
    void FitBesideColumn(Camera& camera, const PuzzleMaker& puzzleMaker);
};

}  // namespace qv
