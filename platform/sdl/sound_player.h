// Plays the game's sounds through SDL's audio. Without an audio device (a server, a muted
// machine, SDL's dummy driver) it stays silent and says nothing: a game without sound is no fault.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/feedback.h"

namespace qv {

// The PCM of a sound number at a sample rate: mono floats in -1 .. 1, empty for none.
using SoundMaker = std::function<std::vector<float>(int sound, int sampleRate)>;

class SoundPlayer {
public:
    explicit SoundPlayer(SoundMaker maker);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool open() const { return device_ != 0; }
    // The frame's sounds, mixed, in place of whatever is still playing: a quick series of turns
    // ticks at each turn instead of queueing up behind the first.
    void Play(const Feedback& feedback);
    // What Play would queue for `feedback`; empty when there is nothing to hear.
    std::vector<float> Mix(const Feedback& feedback);

private:
    const std::vector<float>& Sound(int sound);

    SoundMaker maker_;
    SDL_AudioDeviceID device_ = 0;
    bool audio_ = false;  // the audio subsystem was started here
    int sampleRate_ = 44100;
    std::map<int, std::vector<float>> sounds_;
};

}  // namespace qv
