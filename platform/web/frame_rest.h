// When the page may stop drawing at the display's rate. A game waiting for a touch shows the same
// picture frame after frame; once it has for a while, the page only keeps the game's clock a few
// times a second and draws nothing, so a game at rest costs the phone almost nothing. Any touch,
// key or resize brings the display's rate back at once.
#pragma once

namespace qv {

class FrameRest {
public:
    // Unchanged frames in a row before resting: half a second at 60 a second, so that the pause
    // between two steps of an animation never counts as rest.
    static constexpr int kFramesBeforeRest = 30;
    // Milliseconds between two frames at rest.
    static constexpr int kRestIntervalMs = 250;

    // After one frame: whether it drew something new, and whether the page woke the loop for an
    // event before it. Answers whether the game is now at rest.
    bool AfterFrame(bool drew, bool woken);
    bool resting() const { return unchanged_ >= kFramesBeforeRest; }

private:
    int unchanged_ = 0;
};

}  // namespace qv
