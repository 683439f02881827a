// Sine and cosine of our own: the C library's bring a reduction for huge arguments and its table of
// 2/pi into the browser build, for values the game never turns through, and with them its first
// visit would go over its budget. These are exact to float precision over the whole float range,
// and the native and browser builds draw with the same numbers.
#pragma once

namespace qv {

struct SinCos {
    float sin = 0, cos = 1;
};

// Both of an angle in radians. NaN and infinities give NaN.
SinCos SineCosine(float radians);

// Both of a phase counted in whole turns (1 = 2 pi), as a synthesiser's oscillator keeps it: the
// whole turns drop out exactly, however long the tone has run.
SinCos SineCosineOfTurns(double turns);

}  // namespace qv
