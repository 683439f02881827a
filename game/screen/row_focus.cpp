/*
 * Turns keys into moves of a highlight that stays within the rows, or into a pick or a step back.
 */
#include "game/screen/row_focus.h"

#include <algorithm>

namespace qv {

RowFocus::Action RowFocus::Key(qv::Key key, int rows, int start) {
    switch (key) {
        case Key::Escape: return Action::Back;
        case Key::Up: return Move(-1, rows, start);
        case Key::Down: return Move(+1, rows, start);
        case Key::Space:
        // If the rows shrank below the highlight, this moves it instead of picking: at 7 with 5
        // rows, it goes to 4.
        case Key::Enter: return at_ >= 0 && at_ < rows ? Action::Pick : Move(0, rows, start);
        default: return Action::None;
    }
}

RowFocus::Action RowFocus::Move(int step, int rows, int start) {
    if (rows <= 0) return Action::None;
    at_ = at_ < 0 ? std::clamp(start, 0, rows - 1) : std::clamp(at_ + step, 0, rows - 1);
    return Action::Moved;
}

}  // namespace qv
