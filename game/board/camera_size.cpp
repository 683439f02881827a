#include "game/board/camera_size.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"

namespace qv {
namespace {

constexpr float kPortraitAspect = 1080.0f / 1920.0f;

}  // namespace

void CameraSize::UpdateCameraSize(const PuzzleMaker& puzzleMaker) {
    if (puzzleMaker.Width < 2) return;
    Camera* camera = object().GetComponent<Camera>();
    const float screenHeight = world().screenHeight();
    // The screen's texts and buttons keep to a portrait column on wider screens (landscape, 3:4),
    // so the board is fitted to that column's width, not the whole screen's, and stays clear of them.
    const float screenWidth = std::min(world().screenWidth(), screenHeight * kPortraitAspect);
    // A screen of no size (a window being set up) has no aspect to fit to.
    if (!camera || screenWidth <= 0 || screenHeight <= 0) return;
    // Narrow boards are shown as wide as three columns, so their dots do not fill the screen.
    const auto w = static_cast<float>(std::max(3, puzzleMaker.Width));
    const float size = (w + 0.5f - 1) / ((2 * screenWidth) / screenHeight) + 1;
    camera->orthographicSize = size;
    const Vec3 board = puzzleMaker.object().position;
    object().position = {static_cast<float>(puzzleMaker.Width - 1) * 0.5f + board.x,
                         size * 0.05f + (board.y + static_cast<float>(puzzleMaker.Height - 1) * 0.5f), -10};
}

}  // namespace qv
