/*
 * Holds one replaceable source for the whole program, created on first use, and asks it anew at
 * each call, caching nothing.
 */
#include "game/progress/level_pars.h"

#include <utility>

namespace qv {
namespace {

LevelParSource& Source() {
    static LevelParSource source;
    return source;
}

}  // namespace

void LevelPars::SetSource(LevelParSource source) { Source() = std::move(source); }

std::optional<LevelPar> LevelPars::Of(int buildIndex) {
    const LevelParSource& source = Source();
    return source ? source(buildIndex) : std::nullopt;
}

}  // namespace qv
