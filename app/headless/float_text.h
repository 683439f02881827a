// Decimal text to a float, as strictly as std::from_chars reads it: the browser toolchain's
// standard library has from_chars for integers only.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <string>

namespace qv {

// True when the whole of `text` is one decimal number (no blank before it, no hexadecimal).
inline bool ParseFloatText(const std::string& text, float& out) {
    if (text.empty() || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace qv
