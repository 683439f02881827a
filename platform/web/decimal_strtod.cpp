// The browser build's strtod, which the JSON reader and the scene writer call: the engine's
// decimal reader, as the C library's reads through long double, whose software arithmetic weighs
// 7 KB of the download. The link sends every call of strtod here (--wrap=strtod).
#include "engine/decimal_number.h"

extern "C" double __wrap_strtod(const char* text, char** end) { return qv::ReadDecimal(text, end); }
