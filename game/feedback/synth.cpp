#include "game/feedback/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/trig.h"

namespace qv {

namespace {

constexpr float kRise = 0.004f;  // seconds: long enough not to click, short enough to feel at once
constexpr float kFall = 0.006f;  // the last of the decay, so that a tone ends at rest

// A short, soft tick for a turn, the same falling for an undo, a low double knock for a touch
// that does nothing, a rising chord for a solve and a brighter, longer one for a new best.
constexpr Tone kTurn[] = {{0, 0.07f, 660, 560, 0.30f}, {0, 0.05f, 1320, 1120, 0.08f}};
constexpr Tone kUndo[] = {{0, 0.08f, 520, 400, 0.30f}, {0, 0.05f, 1040, 800, 0.06f}};
constexpr Tone kRefused[] = {{0, 0.06f, 190, 170, 0.28f, Wave::Triangle}, {0.08f, 0.06f, 170, 150, 0.24f, Wave::Triangle}};
constexpr Tone kSolved[] = {{0, 0.16f, 523.25f, 523.25f, 0.24f},
                            {0.09f, 0.16f, 659.25f, 659.25f, 0.24f},
                            {0.18f, 0.36f, 783.99f, 783.99f, 0.26f}};
constexpr Tone kNewBest[] = {{0, 0.14f, 523.25f, 523.25f, 0.22f},
                             {0.08f, 0.14f, 659.25f, 659.25f, 0.22f},
                             {0.16f, 0.14f, 783.99f, 783.99f, 0.22f},
                             {0.24f, 0.60f, 1046.5f, 1046.5f, 0.24f},
                             {0.24f, 0.60f, 1568.0f, 1568.0f, 0.06f, Wave::Triangle}};
constexpr std::span<const Tone> kCues[kSoundCueCount] = {kTurn, kUndo, kRefused, kSolved, kNewBest};

float WaveAt(Wave wave, double phase) {
    if (wave == Wave::Sine) return SineCosineOfTurns(phase).sin;
    const double t = phase - std::floor(phase);
    return static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
}

float Envelope(const Tone& tone, float t) {
    const float rise = std::min(1.0f, t / kRise);
    const float decay = std::exp(-4.0f * t / tone.length);
    const float fall = std::clamp((tone.length - t) / kFall, 0.0f, 1.0f);
    return tone.level * rise * decay * fall;
}

void AddTone(const Tone& tone, int sampleRate, std::vector<float>& out) {
    const auto first = static_cast<size_t>(std::lround(tone.start * static_cast<float>(sampleRate)));
    const auto count = static_cast<size_t>(std::lround(tone.length * static_cast<float>(sampleRate)));
    double phase = 0;
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(sampleRate);
        const float hz = tone.fromHz + (tone.toHz - tone.fromHz) * t / tone.length;
        out[first + k] += WaveAt(tone.wave, phase) * Envelope(tone, t);
        phase += static_cast<double>(hz) / sampleRate;
    }
}

}  // namespace

std::vector<float> Synthesise(std::span<const Tone> tones, int sampleRate) {
    if (sampleRate <= 0) return {};
    float end = 0;
    for (const Tone& tone : tones) end = std::max(end, tone.start + tone.length);
    std::vector<float> out(static_cast<size_t>(std::lround(end * static_cast<float>(sampleRate))), 0.0f);
    for (const Tone& tone : tones)
        if (tone.length > 0) AddTone(tone, sampleRate, out);
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
    return out;
}

std::vector<float> SynthesiseCue(int cue, int sampleRate) {
    if (cue < 0 || cue >= kSoundCueCount || sampleRate < 1000) return {};
    return Synthesise(kCues[cue], sampleRate);
}

}  // namespace qv
