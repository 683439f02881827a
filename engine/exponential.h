// e to a power and powers of a float, of our own: the C library's expf and powf bring their tables
// of powers of two and of logarithms into the browser build for a tone's and a flicked list's decay
// and the colours' luminance.
#pragma once

namespace qv {

// Within an ulp of the exact value over every float: infinity past the largest float, 0 below the
// smallest, NaN for NaN.
float Exponential(float x);

// base^exponent within an ulp, for a base of 0 or more: 0^x is 0 for x > 0, infinity for x < 0,
// and anything^0 is 1. A negative base gives NaN (the luminance and decays never raise one).
float Power(float base, float exponent);

}  // namespace qv
