// The keyboard on a page of rows (the settings page, the level list): the up and down arrows move
// a highlight over the rows, stopping at either end; Space or Enter picks the row it is on, the
// first key only showing where it stands; Escape goes back. A touch or a click hides it again.
#pragma once

#include "engine/key.h"

namespace qv {

class RowFocus {
public:
    enum class Action { None, Moved, Pick, Back };

    // `rows` shown now; a highlight not yet shown appears on `start`.
    Action Key(qv::Key key, int rows, int start = 0);
    void Hide() { at_ = -1; }
    int at() const { return at_; }  // -1 while hidden

private:
    Action Move(int step, int rows, int start);

    int at_ = -1;
};

}  // namespace qv
