// The game's sounds, made by code rather than read from files: each is a few tones, rendered to
// mono PCM (floats in -1 .. 1) at the player's sample rate. The window plays them through SDL's
// audio, the page through Web Audio; both take them from here.
#pragma once

#include <span>
#include <vector>

#include "game/feedback/sound_cue.h"

namespace qv {

enum class Wave { Sine, Triangle };

// One tone: it starts at `start` seconds, gliding from `fromHz` to `toHz` over `length`, with a
// quick rise and a decay to silence by its end, at `level` (0 .. 1) at its loudest.
struct Tone {
    float start, length, fromHz, toHz, level;
    Wave wave = Wave::Sine;
};

// The tones mixed, as long as the last tone lasts; clipped to -1 .. 1 where they add up past it.
std::vector<float> Synthesise(std::span<const Tone> tones, int sampleRate);

// The sound of `cue`; empty for a number that is no cue or a rate below 1000 Hz.
std::vector<float> SynthesiseCue(int cue, int sampleRate);

}  // namespace qv
