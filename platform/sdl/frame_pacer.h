// Frames paced to the display: vsync where the renderer offers it, else a sleep for what is left of
// the display's frame. Never a busy loop.
#pragma once

#include <SDL.h>

namespace qv {

// The longest frame time handed to the game: after a stall (a window dragged, the machine busy)
// dots step as if one slow frame had passed instead of jumping.
inline constexpr float kMaxFrameTime = 1.0f / 20;

// Real seconds since the last frame, as the game is given them.
float ClampFrameTime(double seconds);

class FramePacer {
public:
    explicit FramePacer(double interval);
    void SetInterval(double interval) { interval_ = interval; }

    // Starts a frame: the clamped time since the last one began.
    float BeginFrame();
    // Ends a frame: sleeps what is left of its interval. After a vsync present there is nothing
    // left, and this returns at once.
    void EndFrame();

private:
    double Seconds(Uint64 from, Uint64 to) const;

    double interval_;
    Uint64 frequency_;
    Uint64 frameStart_;
};

// Seconds per frame of the display that shows `window` (60 per second when it does not say).
double DisplayInterval(SDL_Window* window);

}  // namespace qv
