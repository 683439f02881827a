// The game's answers to the player beyond the picture: a sound for each cue while the sound
// setting is on, and a short vibration for a turn and a solve while the vibration setting is on.
// They go to the frame's Feedback (engine/feedback.h); whether anything is heard or felt is the
// frontend's business.
#pragma once

#include "game/feedback/sound_cue.h"

namespace qv {

class World;

void GiveFeedback(World& world, SoundCue cue);

}  // namespace qv
