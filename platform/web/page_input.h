// Touch, mouse, the keys and page visibility, taken from the page's events and pushed into
// the game's input queue, which decides what each frame sees of them as in every frontend.
#pragma once

#include "engine/input_queue.h"
#include "engine/math.h"

namespace qv {

class PageInput {
public:
    // Listens to the page from now on. The canvas fills the page from its top-left corner, so the
    // page's client coordinates are the canvas's CSS pixels.
    explicit PageInput(InputQueue& queue);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Canvas pixels per CSS pixel, the left edge of the game's column on the canvas and the
    // canvas's height in canvas pixels; set whenever the canvas is sized.
    void SetPlacement(float ratio, float gameX, float height) {
        ratio_ = ratio;
        gameX_ = gameX;
        height_ = height;
    }
    // A page point (CSS pixels from the top-left) in the game's screen pixels (origin bottom-left).
    Vec2 ToScreen(float clientX, float clientY) const { return {clientX * ratio_ - gameX_, height_ - clientY * ratio_}; }
    // And back: a point of the game's screen in page points.
    Vec2 ToPage(Vec2 screen) const { return {(screen.x + gameX_) / ratio_, (height_ - screen.y) / ratio_}; }

    InputQueue& queue() { return queue_; }

private:
    InputQueue& queue_;
    float ratio_ = 1;
    float gameX_ = 0;
    float height_ = 0;
};

// Text typed on the page, into the listening input's queue.
void PageInputText(const char* text);

}  // namespace qv
