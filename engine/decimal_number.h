// Decimal text to the nearest double, without the C library's strtod: that one reads through
// long double, and its software arithmetic would put the browser build's first visit over its
// budget, and the packaged reader (fast_float) carries a table of powers larger than this whole one.
#pragma once

namespace qv {

// Reads an optionally signed decimal number ("12", "-0.5", ".5", "1.", "6.02e23") after any
// leading white space, correctly rounded (ties to even), as strtod does. *end, when given, is set
// just past the number, or to `text` when it holds none (then the answer is 0). Hexadecimal,
// "inf" and "nan" are not read. Out of range: +-HUGE_VAL or +-0, with errno set to ERANGE.
double ReadDecimal(const char* text, char** end);

}  // namespace qv
