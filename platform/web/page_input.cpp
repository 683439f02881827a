#include "platform/web/page_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qv {
namespace {

using Kind = PageEvent::Kind;

const char* const kCanvas = "#canvas";

PageInput& Self(void* user) { return *static_cast<PageInput*>(user); }

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* event, void* user) {
    PageInput& input = Self(user);
    std::vector<PageInput::Touch> down = input.touches();
    for (int k = 0; k < event->numTouches; ++k) {
        const EmscriptenTouchPoint& point = event->touches[k];
        if (!point.isChanged) continue;
        const auto same = [&point](const PageInput::Touch& t) { return t.id == point.identifier; };
        const auto it = std::find_if(down.begin(), down.end(), same);
        const bool ended = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        if (ended) {
            if (it != down.end()) down.erase(it);
            continue;
        }
        const PageInput::Touch now{point.identifier, input.ToGameX(static_cast<float>(point.clientX)),
                                   input.ToGameY(static_cast<float>(point.clientY))};
        if (it != down.end())
            *it = now;
        else
            down.push_back(now);
    }
    input.OnTouches(std::move(down));
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* event, void* user) {
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;  // the primary button only
    const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                         : Kind::MouseMove;
    Self(user).OnMouse(kind, static_cast<float>(event->clientX), static_cast<float>(event->clientY));
    return EM_FALSE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
    if (std::strcmp(event->key, "Escape") != 0 || event->repeat) return EM_FALSE;
    Self(user).OnEscape();
    return EM_FALSE;  // the browser may still leave full screen on Escape
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    Self(user).OnVisibility(!event->hidden);
    return EM_FALSE;
}

}  // namespace

PageInput::PageInput(PageEventQueue& queue) : queue_(queue) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    // Moves and the release are heard wherever the pointer goes, so a press never stays stuck.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibilityEvent);
}

PageInput::~PageInput() { emscripten_html5_remove_all_event_listeners(); }

void PageInput::OnTouches(std::vector<Touch> down) {
    const bool wasDown = !touches_.empty();
    const Touch before = wasDown ? touches_.front() : Touch{};
    touches_ = std::move(down);
    if (touches_.empty()) {
        if (wasDown) queue_.Push({Kind::TouchUp});
        return;
    }
    const Touch& first = touches_.front();
    if (!wasDown)
        queue_.Push({Kind::TouchDown, first.x, first.y});
    else if (first.id != before.id || first.x != before.x || first.y != before.y)
        queue_.Push({Kind::TouchMove, first.x, first.y});
}

void PageInput::OnMouse(Kind kind, float clientX, float clientY) {
    const float x = ToGameX(clientX), y = ToGameY(clientY);
    switch (kind) {
        case Kind::MouseDown:
            if (mouseHeld_) return;
            mouseHeld_ = true;
            queue_.Push({Kind::MouseDown, x, y});
            break;
        case Kind::MouseMove:
            if (mouseHeld_) queue_.Push({Kind::MouseMove, x, y});
            break;
        default:
            if (!std::exchange(mouseHeld_, false)) return;
            queue_.Push({Kind::MouseUp});
            break;
    }
}

void PageInput::OnVisibility(bool visible) {
    // A hidden page hears no more of the fingers and buttons that were down: let them go.
    if (!visible) {
        OnTouches({});
        OnMouse(Kind::MouseUp, 0, 0);
    }
    queue_.Push({visible ? Kind::Shown : Kind::Hidden});
}

}  // namespace qv
