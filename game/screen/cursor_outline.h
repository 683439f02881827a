// The keyboard cursor as the player sees it: a square outline around the four dots of the square
// it stands on, drawn in front of every dot in the skin's text colour, or in black or white where
// a skin's texts stand out too little from its background. Its objects are made in the main scene
// on first use and stay there, hidden while the cursor is.
#pragma once

#include <array>
#include <optional>

#include "engine/math.h"
#include "engine/ref.h"
#include "game/board/model/cell.h"

namespace qv {

class Object;
class World;

class CursorOutline {
public:
    void Show(World& world, board::Cell square, const Color& color);
    // The outline's colour on `background`: `text` when it stands out at 3 to 1 or more, as a
    // line must to be seen, else black or white, whichever stands out more.
    static Color ColorOn(const Color& background, const Color& text);
    void Hide();
    // The square outlined now; none while hidden.
    std::optional<board::Cell> shown() const { return shown_; }

private:
    void Make(World& world);

    Ref<Object> root_;
    std::array<Ref<Object>, 4> edges_;  // bottom, top, left, right
    std::optional<board::Cell> shown_;
};

}  // namespace qv
