// The game's sounds through Web Audio and its vibrations through navigator.vibrate, each where
// the browser has them (js/feedback.js); elsewhere, silently nothing. A sound's PCM is made once
// and kept by the page.
#pragma once

#include <unordered_set>

#include "engine/feedback.h"

namespace qv {

class PageFeedback {
public:
    void Play(const Feedback& feedback);

private:
    static constexpr int kSampleRate = 22050;  // the page resamples; these sounds need no more
    std::unordered_set<int> sent_;  // the sounds the page has
};

}  // namespace qv
