// The store's notice on the game's status line: progress that cannot be saved, or saved progress
// that was unreadable and set aside, is the player's to know, not only stderr's. Each new notice
// is shown once, as soon as a level is on the screen; the status line belongs to the menu, so the
// menu opens to show it, and a tap closes it again.
#pragma once

#include <string>

#include "engine/store.h"

namespace qv {

class StoreNotice {
public:
    // Called before every frame.
    void BeforeStep(const KeyValueStore& store);

private:
    std::string shown_;
};

}  // namespace qv
