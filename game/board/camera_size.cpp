#include "game/board/camera_size.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"

namespace qv {
namespace {

constexpr float kPortraitAspect = 1080.0f / 1920.0f;

}  // namespace

void CameraSize::UpdateCameraSize(const PuzzleMaker& puzzleMaker) {
    if (puzzleMaker.Width < 2) return;
    Camera* camera = object().GetComponent<Camera>();
    const float screenWidth = world().screenWidth(), screenHeight = world().screenHeight();
    // A screen of no size (a window being set up) has no aspect to fit to.
    if (!camera || screenWidth <= 0 || screenHeight <= 0) return;
    if (IsLandscape(screenWidth, screenHeight))
        FitBesideColumn(*camera, puzzleMaker);
    else
        FitInColumn(*camera, puzzleMaker);
}

// Upright, the screen's texts and buttons stand above and below the board, in a portrait column
// on wider screens (3:4), so the board is fitted to that column's width and stays clear of them.
CameraFit FitUpright(const PuzzleMaker& puzzleMaker, float screenWidth, float screenHeight) {
    const float columnWidth = std::min(screenWidth, screenHeight * kPortraitAspect);
    // Narrow boards are shown as wide as three columns, so their dots do not fill the screen.
    const auto w = static_cast<float>(std::max(3, puzzleMaker.Width));
    const float size = (w + 0.5f - 1) / ((2 * columnWidth) / screenHeight) + 1;
    const Vec3 board = puzzleMaker.object().position;
    return {size, {static_cast<float>(puzzleMaker.Width - 1) * 0.5f + board.x,
                   size * 0.05f + (board.y + static_cast<float>(puzzleMaker.Height - 1) * 0.5f), -10}};
}

void CameraSize::FitInColumn(Camera& camera, const PuzzleMaker& puzzleMaker) {
    const CameraFit fit = FitUpright(puzzleMaker, world().screenWidth(), world().screenHeight());
    camera.orthographicSize = fit.orthographicSize;
    object().position = fit.position;
}

// On its side, the texts and buttons take a column at the right (kLandscapeColumn reference
// pixels) and the board the rest, as large as both its width and its height allow.
void CameraSize::FitBesideColumn(Camera& camera, const PuzzleMaker& puzzleMaker) {
    const float screenWidth = world().screenWidth(), screenHeight = world().screenHeight();
    const float column = kLandscapeColumn * UIScaleFactor(screenWidth, screenHeight);
    const float boardWidth = std::max(1.0f, screenWidth - column);
    // The same margins as upright: half a square beside the dots, a square above and below.
    const auto w = static_cast<float>(std::max(3, puzzleMaker.Width));
    const auto h = static_cast<float>(std::max(3, puzzleMaker.Height));
    const float pixelsPerSquare = std::min(boardWidth / (w + 0.5f), screenHeight / (h + 1));
    camera.orthographicSize = screenHeight / (2 * pixelsPerSquare);
    const Vec3 board = puzzleMaker.object().position;
    // The camera looks at the middle of the screen; the board's middle is that of the part left of the column.
    const float shift = (screenWidth - boardWidth) / 2 / pixelsPerSquare;
    object().position = {static_cast<float>(puzzleMaker.Width - 1) * 0.5f + board.x + shift,
                         board.y + static_cast<float>(puzzleMaker.Height - 1) * 0.5f, -10};
}

}  // namespace qv
