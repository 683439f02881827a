/*
 * Renders the game's sound cues to float samples and checks their loudness, length, ends and
 * differences, then feeds the lower-level Synthesise two tones directly to check clipping.
 * SynthesiseCue answers a bad cue number or rate with an empty vector, so the audible cues are
 * checked for samples before their ends are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/feedback/synth.h"

namespace qv {
namespace {

constexpr int kRate = 44100;

// The absolute value makes a negative swing count as much as a positive one; an empty buffer gives
// 0.
float Peak(const std::vector<float>& pcm) {
    float peak = 0;
    for (float s : pcm) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Every cue is heard (not silent), short, within -1 .. 1, and starts and ends at rest, so that it
// never clicks.
TEST(Synth, EveryCueIsAShortAudibleBoundedSound) {
    for (int cue = 0; cue < kSoundCueCount; ++cue) {
        const std::vector<float> pcm = SynthesiseCue(cue, kRate);
        ASSERT_FALSE(pcm.empty()) << cue;
        EXPECT_LE(pcm.size(), static_cast<size_t>(kRate)) << "at most a second: " << cue;
        EXPECT_GT(Peak(pcm), 0.1f) << cue;
        EXPECT_LE(Peak(pcm), 1.0f) << cue;
        EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](float s) { return std::isfinite(s); })) << cue;
        EXPECT_LT(std::fabs(pcm.front()), 0.01f) << cue;
        EXPECT_LT(std::fabs(pcm.back()), 0.01f) << cue;
    }
}

// Starting b at a + 1 compares each pair once. Whole buffers are compared, so a different length
// is enough to tell two cues apart.
TEST(Synth, NoTwoCuesSoundAlike) {
    for (int a = 0; a < kSoundCueCount; ++a)
        for (int b = a + 1; b < kSoundCueCount; ++b) EXPECT_NE(SynthesiseCue(a, kRate), SynthesiseCue(b, kRate)) << a << " " << b;
}

// Half the rate needs half the samples for the same duration; the tolerance leaves room for
// rounding to whole samples.
TEST(Synth, TheSameCueIsTheSameSoundAndFollowsTheRate) {
    EXPECT_EQ(SynthesiseCue(0, kRate), SynthesiseCue(0, kRate));
    const auto half = SynthesiseCue(3, kRate / 2).size(), full = SynthesiseCue(3, kRate).size();
    EXPECT_NEAR(static_cast<double>(full) / static_cast<double>(half), 2.0, 0.01);
}

TEST(Synth, NoSoundForANumberThatIsNoCueOrARateThatIsNoRate) {
    for (int cue : {-1, kSoundCueCount, 1000}) EXPECT_TRUE(SynthesiseCue(cue, kRate).empty()) << cue;
    for (int rate : {0, -44100, 999}) EXPECT_TRUE(SynthesiseCue(0, rate).empty()) << rate;
}

// Tones that add up past full scale are clipped, not wrapped or left loud.
TEST(Synth, LoudTonesTogetherAreClipped) {
    // The same tone twice rises and falls together, so the sum passes full scale instead of
    // cancelling out.
    const Tone loud[] = {{0, 0.05f, 440, 440, 0.9f}, {0, 0.05f, 440, 440, 0.9f}};
    const std::vector<float> pcm = Synthesise(loud, kRate);
    EXPECT_FLOAT_EQ(Peak(pcm), 1.0f);
}

}  // namespace
}  // namespace qv
