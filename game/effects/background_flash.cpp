/*
 * Takes the main camera's background as the first target, then steps red, green and blue together
 * toward whatever `TargetColor` holds, resting while the two colours are approximately equal.
 */
#include "game/effects/background_flash.h"

#include "engine/object.h"
#include "engine/world.h"

namespace qv {

namespace {

// From black to full red is a distance of 1, so it takes 10 seconds.
constexpr float kSecondsPerUnitOfColor = 10;

Vec3 RgbOf(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

void BackgroundFlash::OnCreate() {
    myCamera = world().mainCamera();
    if (Camera* camera = myCamera.get()) TargetColor = camera->backgroundColor;
}

void BackgroundFlash::OnFrame() {
    Camera* camera = myCamera.get();
    if (!camera || ApproxEqual(camera->backgroundColor, TargetColor)) return;
    const Vec3 currentColor = RgbOf(camera->backgroundColor);
    const Vec3 targetColor = RgbOf(TargetColor);
    const Vec3 next = StepToward(currentColor, targetColor, world().clock().deltaTime() / kSecondsPerUnitOfColor);
    camera->backgroundColor = {next.x, next.y, next.z, 1};
}

}  // namespace qv
