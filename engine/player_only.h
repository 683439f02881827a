// Whether this build only plays (the browser's, QUORVEL_PLAYER_ONLY): it reads only the content its
// own build packed and checked, and has no editor. Code that serves authors alone tests this, so
// the compiler leaves it out of that build's download.
#pragma once

namespace qv {

#ifdef QUORVEL_PLAYER_ONLY
inline constexpr bool kPlayerOnly = true;
#else
inline constexpr bool kPlayerOnly = false;
#endif

}  // namespace qv
