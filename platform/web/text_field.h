// The game's text field on the page: a real <input> over the field's place while the game's
// field takes text (js/text_field.js), so that a phone shows its own keyboard, with its input
// methods, when the player taps it. What is typed there comes back as the input queue's text and
// Backspace, as the window's keyboard gives them.
#pragma once

#include <string>

#include "engine/input.h"
#include "platform/web/page_input.h"

namespace qv {

class PageTextField {
public:
    // Shows, moves or hides the page's <input> as the game's field stands; tells the page only
    // what changed.
    void Follow(const TextField& field, const PageInput& input);

private:
    bool shown_ = false;
    std::string text_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace qv
