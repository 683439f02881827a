// ALSA's library prints its own complaints to stderr when SDL asks it for a sound card and the
// machine has none ("Unknown PCM default"). A game without sound is no fault, so the window keeps
// quiet: SDL still reports the failure to the player object, which stays shut.
#pragma once

namespace qv {

// Hands ALSA a handler that drops its messages; nothing where ALSA is not installed.
void QuietAlsaMessages();

}  // namespace qv
