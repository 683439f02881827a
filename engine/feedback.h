// What a frame asks of the device besides its picture: short sounds and a vibration. The game
// asks; each frontend, after the frame, plays what it can (the window and the page) or nothing at
// all (the headless runner). Every frame starts with none, so asking is never an error and
// nothing piles up where nobody plays.
#pragma once

#include <algorithm>
#include <vector>

namespace qv {

struct Feedback {
    std::vector<int> sounds;  // the game's own sound numbers, in the order asked
    int vibrationMs = 0;      // the longest vibration asked for, in milliseconds; 0: none
    // Whether the device can vibrate at all: the frontend says so once, and every frame keeps it;
    // the settings offer vibration only where it can be felt.
    bool canVibrate = true;

    void PlaySound(int sound) { sounds.push_back(sound); }
    void Vibrate(int milliseconds) { vibrationMs = std::max(vibrationMs, milliseconds); }
    void Clear() {
        sounds.clear();
        vibrationMs = 0;
    }
};

}  // namespace qv
