#include "platform/web/page_input.h"

#include <emscripten/html5.h>

#include <cstring>

namespace qv {
namespace {

const char* const kCanvas = "#canvas";

PageInput& Self(void* user) { return *static_cast<PageInput*>(user); }

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* event, void* user) {
    PageInput& input = Self(user);
    for (int k = 0; k < event->numTouches; ++k) {
        const EmscriptenTouchPoint& point = event->touches[k];
        if (!point.isChanged) continue;
        const FingerId finger{0, point.identifier};
        const Vec2 at = input.ToScreen(static_cast<float>(point.clientX), static_cast<float>(point.clientY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: input.queue().FingerDown(finger, at); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: input.queue().FingerMove(finger, at); break;
            default: input.queue().FingerUp(finger); break;  // ended or cancelled
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* event, void* user) {
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;  // the primary button only
    PageInput& input = Self(user);
    const Vec2 at = input.ToScreen(static_cast<float>(event->clientX), static_cast<float>(event->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: input.queue().MouseDown(at); break;
        case EMSCRIPTEN_EVENT_MOUSEUP: input.queue().MouseUp(); break;
        default: input.queue().MouseMove(at); break;
    }
    return EM_FALSE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
    if (event->repeat) return EM_FALSE;
    if (std::strcmp(event->key, "h") == 0 || std::strcmp(event->key, "H") == 0) Self(user).queue().Hint();
    if (std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    Self(user).queue().Escape();
    return EM_FALSE;  // the browser may still leave full screen on Escape
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    // A hidden page hears no more of the fingers and buttons that were down: the queue lets them go.
    Self(user).queue().Focus(!event->hidden);
    return EM_FALSE;
}

}  // namespace

PageInput::PageInput(InputQueue& queue) : queue_(queue) {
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

}  // namespace qv
