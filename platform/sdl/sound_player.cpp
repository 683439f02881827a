/*
 * Makes, mixes and queues the game's sounds on one SDL audio device. Play asks Mix for a single
 * buffer, and Mix takes each sound's PCM from Sound, which keeps it by number. If any step of the
 * constructor fails, device_ stays 0 and Play does nothing.
 */
#include "platform/sdl/sound_player.h"

#include <algorithm>

#include "platform/sdl/quiet_alsa.h"

namespace qv {

SoundPlayer::SoundPlayer(SoundMaker maker) : maker_(std::move(maker)) {
    if (!maker_) return;
    QuietAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audio_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // short, so a sound starts within a frame or two
    SDL_AudioSpec have{};
    // SDL converts to what the device takes; the game's PCM stays mono floats at one rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // SDL opens devices paused, so queued sound would not be heard without this.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<float>& SoundPlayer::Sound(int sound) {
    auto it = sounds_.find(sound);
    // An empty result is kept too, so the maker is asked once for each number. Adding to a map
    // leaves references to its other entries valid.
    if (it == sounds_.end()) it = sounds_.emplace(sound, maker_ ? maker_(sound, sampleRate_) : std::vector<float>{}).first;
    return it->second;
}

std::vector<float> SoundPlayer::Mix(const Feedback& feedback) {
    std::vector<float> mixed;
    for (int sound : feedback.sounds) {
        const std::vector<float>& pcm = Sound(sound);
        // The mix grows to the longest sound; all start together.
        if (pcm.size() > mixed.size()) mixed.resize(pcm.size(), 0.0f);
        for (size_t k = 0; k < pcm.size(); ++k) mixed[k] += pcm[k];
    }
    // Clamped only after all are added: 0.8 + 0.7 = 1.5 becomes 1.
    for (float& sample : mixed) sample = std::clamp(sample, -1.0f, 1.0f);
    return mixed;
}

void SoundPlayer::Play(const Feedback& feedback) {
    if (device_ == 0 || feedback.sounds.empty()) return;
    const std::vector<float> mixed = Mix(feedback);
    if (mixed.empty()) return;
    // Drops what is still waiting, so the new mix does not queue behind it.
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, mixed.data(), static_cast<Uint32>(mixed.size() * sizeof(float)));
}

}  // namespace qv
