/*
 * Maps dot colours to level-file letters and back by scanning kLetters, so both directions and the
 * printed list follow one table; a miss gives '?' or nullopt.
 */
#include "game/level_file/level_letters.h"

namespace qv::level_layout {

char Letter(DotColor color) {
    for (const auto& [known, letter] : kLetters)
        if (known == color) return letter;
    return '?';
}

std::optional<DotColor> ColorOfLetter(char letter) {
    for (const auto& [color, known] : kLetters)
        if (known == letter) return color;
    return std::nullopt;
}

std::string LetterList() {
    std::string list;
    for (const auto& [color, letter] : kLetters) {
        if (!list.empty()) list += ", ";
        // The enum value indexes the name, so the names must stand in enum order.
        list += std::string(1, letter) + " (" + std::string(EnumNames<DotColor>::names[static_cast<int>(color)]) + ")";
    }
    return list;
}

}  // namespace qv::level_layout
