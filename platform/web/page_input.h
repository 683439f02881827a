// Touch, mouse, the Escape key and page visibility, taken from the page's events and queued as the
// game's input. Like the native build the game follows the first touch: the finger that came down
// first while no other was down; when it lifts and others stay, the next oldest carries on.
#pragma once

#include <vector>

#include "platform/web/page_event_queue.h"

namespace qv {

class PageInput {
public:
    // Listens to the page from now on. The canvas fills the page from its top-left corner, so the
    // page's client coordinates are the canvas's CSS pixels.
    explicit PageInput(PageEventQueue& queue);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Canvas pixels per CSS pixel and the left edge of the game's column on the canvas; set
    // whenever the canvas is sized. Points are handed on in the game's own pixels.
    void SetPlacement(float ratio, float gameX) {
        ratio_ = ratio;
        gameX_ = gameX;
    }
    float ToGameX(float clientX) const { return clientX * ratio_ - gameX_; }
    float ToGameY(float clientY) const { return clientY * ratio_; }

    struct Touch {
        long id;
        float x, y;  // the game's pixels, origin top-left
    };
    // The touches down after one touch event, oldest first, from the ones down before it.
    void OnTouches(std::vector<Touch> down);
    void OnMouse(PageEvent::Kind kind, float clientX, float clientY);
    void OnEscape() { queue_.Push({PageEvent::Kind::Escape}); }
    void OnVisibility(bool visible);

    const std::vector<Touch>& touches() const { return touches_; }

private:
    PageEventQueue& queue_;
    float ratio_ = 1;
    float gameX_ = 0;
    std::vector<Touch> touches_;  // down now, oldest first
    bool mouseHeld_ = false;
};

}  // namespace qv
