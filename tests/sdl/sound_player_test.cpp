// The window's audio path with no sound card: SDL's dummy driver takes the sounds and plays them to
// nowhere; with no driver at all the player stays shut and every sound is silently dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/feedback.h"
#include "game/feedback/synth.h"
#include "platform/sdl/sound_player.h"
#include "tests/unique_folder.h"

namespace qv {
namespace {

Feedback Asking(std::vector<int> sounds) {
    Feedback feedback;
    feedback.sounds = std::move(sounds);
    return feedback;
}

class SoundPlayerTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("ALSA_CONFIG_PATH");
    }
};

TEST_F(SoundPlayerTest, PlaysTheGamesSoundsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundPlayer player(SynthesiseCue);
    ASSERT_TRUE(player.open()) << SDL_GetError();
    for (int cue = 0; cue < kSoundCueCount; ++cue) player.Play(Asking({cue}));
    player.Play(Asking({}));
}

TEST_F(SoundPlayerTest, WithoutAnAudioDeviceItStaysShutAndSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundPlayer player(SynthesiseCue);
    EXPECT_FALSE(player.open());
    player.Play(Asking({0, 3}));  // nothing to play it on: no error, no crash
}

// ALSA with a configuration that names no sound card (a file of this test's own, so no device of
// the machine is opened) complains on stderr unless told not to; the game stays shut and quiet.
TEST_F(SoundPlayerTest, AlsaWithoutASoundCardPrintsNothing) {
    const std::filesystem::path folder = test::MakeUniqueFolder("quorvel-alsa");
    const std::filesystem::path config = folder / "asound.conf";
    std::ofstream(config) << "# no sound card\n";
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    {
        SoundPlayer player(SynthesiseCue);
        EXPECT_FALSE(player.open());
        player.Play(Asking({0}));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::filesystem::remove_all(folder);
}

// A frame's sounds are heard together: as long as the longest, within full scale.
TEST_F(SoundPlayerTest, AFramesSoundsAreMixedIntoOne) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundPlayer player(SynthesiseCue);
    const std::vector<float> turn = SynthesiseCue(0, 44100), solved = SynthesiseCue(3, 44100);
    const std::vector<float> both = player.Mix(Asking({0, 3}));
    ASSERT_EQ(both.size(), std::max(turn.size(), solved.size()));
    for (size_t k = 0; k < both.size(); ++k) {
        EXPECT_LE(std::abs(both[k]), 1.0f);
        const float sum = (k < turn.size() ? turn[k] : 0) + solved[k];
        if (std::abs(sum) < 1) {
            ASSERT_FLOAT_EQ(both[k], sum) << k;
        }
    }
    EXPECT_TRUE(player.Mix(Asking({})).empty());
    EXPECT_TRUE(player.Mix(Asking({99})).empty()) << "a number that is no sound is silence";
}

}  // namespace
}  // namespace qv
