/*
 * Counts unchanged frames in a row, stopping at the limit so the counter cannot overflow.
 */
#include "platform/web/frame_rest.h"

namespace qv {

bool FrameRest::AfterFrame(bool drew, bool woken) {
    if (drew || woken)
        unchanged_ = 0;
    else if (unchanged_ < kFramesBeforeRest)
        ++unchanged_;
    return resting();
}

}  // namespace qv
