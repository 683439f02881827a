#include "platform/web/text_field.h"

#include <emscripten.h>

// The page's side, in js/text_field.js: CSS pixels from the page's top-left.
extern "C" void qv_text_field(int shown, const char* text, float left, float top, float width, float height);

namespace qv {

void PageTextField::Follow(const TextField& field, const PageInput& input) {
    float left = 0, top = 0, width = 0, height = 0;
    if (field.shown) {
        const Vec2 topLeft = input.ToPage({field.x, field.y + field.height});
        const Vec2 bottomRight = input.ToPage({field.x + field.width, field.y});
        left = topLeft.x, top = topLeft.y, width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
    }
    const bool moved = left != left_ || top != top_ || width != width_ || height != height_;
    // The page's own value runs ahead of the game's while the player types: it is set only when
    // the field opens.
    if (field.shown == shown_ && !moved) return;
    qv_text_field(field.shown ? 1 : 0, field.shown && !shown_ ? field.text.c_str() : nullptr, left, top, width, height);
    shown_ = field.shown;
    text_ = field.text;
    left_ = left, top_ = top, width_ = width, height_ = height;
}

}  // namespace qv

extern "C" {

// Text typed in the page's <input> (js/text_field.js), UTF-8.
EMSCRIPTEN_KEEPALIVE void qv_input_text(const char* text) { qv::PageInputText(text); }

}  // extern "C"
