// The game's sounds, by the moment they answer. Their numbers are what the frame's Feedback
// carries to the frontend (engine/feedback.h).
#pragma once

#include "engine/enum_names.h"

namespace qv {

enum class SoundCue : int { Turn = 0, Undo = 1, Refused = 2, Solved = 3, NewBest = 4 };
inline constexpr int kSoundCueCount = 5;

template <>
struct EnumNames<SoundCue> {
    static constexpr std::array<std::string_view, kSoundCueCount> names{"Turn", "Undo", "Refused", "Solved", "NewBest"};
};

}  // namespace qv
