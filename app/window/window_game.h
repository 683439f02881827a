// `quorvel` without --headless: the game in a desktop window, on the same content, store, game
// services and per-frame preparation as the headless runner, with the window's input and clock.
#pragma once

#include <iosfwd>

#include "app/headless/options.h"

namespace qv {

// Exit codes: 0 the window was closed or the game quit, 1 it could not start (no display, content,
// store or dump), 2 an option the window does not take.
int RunWindowGame(const ParsedCommandLine& parsed, std::ostream& err);

}  // namespace qv
