// The letters a level file writes its dots' colours with, and its hole.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "game/dots/dot_color.h"

namespace qv::level_layout {

inline constexpr char kHole = '.';

// Pink and Purple both start with P: Purple takes V, for violet.
inline constexpr std::array<std::pair<DotColor, char>, 6> kLetters{{{DotColor::Red, 'R'},
                                                                    {DotColor::Blue, 'B'},
                                                                    {DotColor::Yellow, 'Y'},
                                                                    {DotColor::Green, 'G'},
                                                                    {DotColor::Pink, 'P'},
                                                                    {DotColor::Purple, 'V'}}};

char Letter(DotColor color);
std::optional<DotColor> ColorOfLetter(char letter);
// "R (Red), B (Blue), ..." for messages and the format's description.
std::string LetterList();

}  // namespace qv::level_layout
