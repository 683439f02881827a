// The menu's way to the level list: a press that begins on the control opens the page, as the
// menu's other buttons act on a press. It sits on the menu panel, so it runs only while the menu is
// open, and hit-tests itself.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "game/screen/pointer_track.h"

namespace qv {

class LevelListButton : public ComponentOf<LevelListButton> {
public:
    Ref<Object> Screen;  // hidden while the page shows: the main scene's canvas

    void OnFrame() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Screen", Screen);
    }

private:
    PointerTrack pointer;
};

}  // namespace qv
