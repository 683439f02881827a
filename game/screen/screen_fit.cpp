/*
 * A size change runs three steps in order: placement, the camera fit, then the buttons' hit areas,
 * which come last because they are computed from that fit.
 */
#include "game/screen/screen_fit.h"

#include "engine/camera.h"
#include "engine/world.h"
#include "game/board/camera_size.h"
#include "game/board/puzzle_maker.h"
#include "game/screen/landscape_place.h"
#include "game/screen/ui_manager.h"

namespace qv {

void RefitScreen(World& world) {
    // Runs ahead of the early return, so elements are placed even with no board or camera.
    PlaceForScreenShape(world);
    UIManager* screen = UIManager::Instance.get();
    PuzzleMaker* board = screen ? screen->CurrentPuzzle() : nullptr;
    Camera* camera = world.mainCamera();
    if (!board || !camera) return;
    if (auto* fit = camera->object().GetComponent<CameraSize>()) fit->UpdateCameraSize(*board);
    screen->UpdateButtonCorners();
}

void ScreenSizeWatch::BeforeStep(World& world) {
    const Vec2 size{world.screenWidth(), world.screenHeight()};
    if (size == seen_) return;
    // Remembered before the refit, so a size seen while no board is registered is not retried.
    seen_ = size;
    RefitScreen(world);
}

}  // namespace qv
