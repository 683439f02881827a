// Fades a UI text's alpha toward `target`. On arrival it may turn round by itself: back to 0 after a
// non-zero target (`automaticBackTo0`), or between 0 and 1 for as long as `pulse` is set.
#pragma once

#include "engine/ui.h"
#include "game/effects/alpha_fade.h"

namespace qv {

class TextTransparency : public AlphaFade<UIText, TextTransparency> {
public:
    bool automaticBackTo0 = false;
    bool pulse = false;

    template <class V>
    void VisitFields(V& visit) {
        AlphaFade::VisitFields(visit);
        visit("automaticBackTo0", automaticBackTo0);
        visit("pulse", pulse);
    }

protected:
    // The target is switched in the frame after the alpha lands on it, never in the same frame.
    void OnTargetReached() override {
        if (target != 0 && automaticBackTo0)
            target = 0;
        else if (pulse)
            target = target != 1 ? 1.0f : 0.0f;
    }
};

}  // namespace qv
