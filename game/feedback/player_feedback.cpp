#include "game/feedback/player_feedback.h"

#include "engine/world.h"
#include "game/progress/player_settings.h"

namespace qv {

namespace {

// Milliseconds: a tap for a turn, a longer one for a solve; nothing for the rest.
int VibrationOf(SoundCue cue) {
    switch (cue) {
        case SoundCue::Turn: return 12;
        case SoundCue::Solved:
        case SoundCue::NewBest: return 40;
        case SoundCue::Undo:
        case SoundCue::Refused: return 0;
    }
    return 0;
}

}  // namespace

void GiveFeedback(World& world, SoundCue cue) {
    const PlayerSettings settings = PlayerSettings::Stored();
    if (settings.sound) world.feedback().PlaySound(static_cast<int>(cue));
    if (settings.vibration && VibrationOf(cue) > 0) world.feedback().Vibrate(VibrationOf(cue));
}

}  // namespace qv
