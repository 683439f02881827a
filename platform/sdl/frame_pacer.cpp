/*
 * Times frames with SDL's performance counter and sleeps away what is left of each. BeginFrame
 * stores the start that EndFrame measures from, so they are called in that order once per frame.
 */
#include "platform/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace qv {

// A stall of 0.3 s comes out as 0.05 s.
float ClampFrameTime(double seconds) {
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxFrameTime)));
}

FramePacer::FramePacer(double interval)
    : interval_(interval), frequency_(SDL_GetPerformanceFrequency()), frameStart_(SDL_GetPerformanceCounter()) {
    // The first frame counts as one frame of the display.
    frameStart_ -= static_cast<Uint64>(interval * static_cast<double>(frequency_));
}

double FramePacer::Seconds(Uint64 from, Uint64 to) const {
    // The counts are unsigned, so `to` must not be earlier than `from`.
    return static_cast<double>(to - from) / static_cast<double>(frequency_);
}

float FramePacer::BeginFrame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = Seconds(frameStart_, now);
    frameStart_ = now;
    return ClampFrameTime(elapsed);
}

void FramePacer::EndFrame() {
    // With a 16.67 ms interval and 10.2 ms used, 6.47 ms are left and the sleep is 6 ms.
    const double left = interval_ - Seconds(frameStart_, SDL_GetPerformanceCounter());
    // Whole milliseconds, rounded down: waking a little early costs nothing, late costs a frame.
    if (left >= 0.001) SDL_Delay(static_cast<Uint32>(std::floor(left * 1000)));
}

double DisplayInterval(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // A failed display lookup is negative and falls back to display 0.
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
}

}  // namespace qv
