#include "platform/web/page_input.h"

#include <emscripten/html5.h>

#include <cctype>
#include <cstring>
#include <optional>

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

// The game's key for a key of the page, by the character it types on the player's layout (a
// letter in either case) or its name.
std::optional<Key> KeyOf(const char* name) {
    struct Named {
        const char* name;
        Key key;
    };
    static constexpr Named kKeys[] = {
        {"Escape", Key::Escape},   {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},  {" ", Key::Space},        {"Enter", Key::Enter},      {"Backspace", Key::Backspace},
        {"h", Key::H},             {"m", Key::M},             {"n", Key::N},            {"p", Key::P},              {"r", Key::R},
        {"y", Key::Y},             {"z", Key::Z},
    };
    const bool letter = std::strlen(name) == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
    const char lower[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))), '\0'};
    for (const Named& named : kKeys)
        if (std::strcmp(letter ? lower : name, named.name) == 0) return named.key;
    return std::nullopt;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;  // the browser's shortcuts
    const std::optional<Key> key = KeyOf(event->key);
    if (!key) return EM_FALSE;
    if (!event->repeat || KeyRepeats(*key)) Self(user).queue().KeyDown({*key, event->shiftKey != 0});
    // The page neither scrolls on Space or an arrow nor goes back on Backspace; the browser may
    // still leave full screen on Escape.
    return *key == Key::Escape ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnWheelEvent(int, const EmscriptenWheelEvent* event, void* user) {
    // The page says how far in pixels, lines or pages, and positive towards the page's end; a
    // wheel's notch is about 100 pixels or 3 lines.
    double notches = event->deltaY / 100;
    if (event->deltaMode == DOM_DELTA_LINE) notches = event->deltaY / 3;
    if (event->deltaMode == DOM_DELTA_PAGE) notches = event->deltaY * 3;
    Self(user).queue().Wheel(static_cast<float>(-notches));
    return EM_TRUE;  // the page itself never scrolls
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
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheelEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibilityEvent);
}

PageInput::~PageInput() { emscripten_html5_remove_all_event_listeners(); }

}  // namespace qv
