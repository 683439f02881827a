/*
 * Turns one Feedback into page calls, sounds in list order, then the vibration.
 */
#include "platform/web/page_feedback.h"

#include <vector>

#include "game/feedback/synth.h"

// The page's side, in js/feedback.js.
extern "C" {
void qv_sound_add(int sound, const float* samples, int count, int sampleRate);
void qv_sound_play(int sound);
void qv_vibrate(int milliseconds);
}

namespace qv {

void PageFeedback::Play(const Feedback& feedback) {
    for (int sound : feedback.sounds) {
        // True only on a number's first insertion, so repeats skip the synthesis.
        if (sent_.insert(sound).second) {
            const std::vector<float> pcm = SynthesiseCue(sound, kSampleRate);
            // `pcm` dies with this block: the page must copy the samples during the call.
            qv_sound_add(sound, pcm.data(), static_cast<int>(pcm.size()), kSampleRate);
        }
        qv_sound_play(sound);
    }
    if (feedback.vibrationMs > 0) qv_vibrate(feedback.vibrationMs);
}

}  // namespace qv
