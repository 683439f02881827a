// What the fuzz targets share: a property that must hold for every input, checked in every build
// (assert would vanish under NDEBUG). A broken one aborts, which libFuzzer reports as a crash and
// keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace qv::fuzz {

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace qv::fuzz
