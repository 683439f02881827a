// Numbers in the editor's sentences.
#pragma once

#include <string>
#include <string_view>

namespace qv::editor {

// "1 cell", "3 cells"
inline std::string Counted(long n, std::string_view noun) {
    std::string text = std::to_string(n) + " ";
    text += noun;
    // Only 1 stays singular, so zero gives "0 cells"; the noun must take a plain s.
    if (n != 1) text += 's';
    return text;
}

// "99,999"
inline std::string Thousands(long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // The digits still to come decide: 99999 breaks at k = 2, with three left. Without k > 0,
        // 100000 would start with a comma.
        if (k > 0 && (digits.size() - k) % 3 == 0) text += ',';
        text += digits[k];
    }
    return text;
}

}  // namespace qv::editor
