// What the screen's elements are drawn in: a role names what an element is (a text, an arrow, a
// logo, ...), and the skin says what colour that is. Most roles are the palette's own; the quiet
// text and the tutorial's ring and words are the screen's, made to stand out from what is behind
// them in every skin the skin button offers.
#pragma once

#include <array>
#include <string_view>

#include "engine/enum_names.h"
#include "engine/math.h"

namespace qv {

enum class SkinRole {
    Text,          // the screen's texts: the palette's text colour
    QuietText,     // small labels and out-of-reach rows: quieter than text, still easy to read
    Arrow,         // arrows and the controls drawn in the arrows' colour
    Logo,          // the pictures of the controls: the menu's and the leaderboard logos
    SkinButton,    // the skin button's picture
    MenuPanel,     // the menu card and the pages drawn like it
    TutorialRing,  // the circles a teaching level draws on the board
    TutorialText,  // a teaching level's words: the arrows' colour where that reads as text
};

template <>
struct EnumNames<SkinRole> {
    static constexpr std::array<std::string_view, 8> names{"Text",       "QuietText", "Arrow",        "Logo",
                                                           "SkinButton", "MenuPanel", "TutorialRing", "TutorialText"};
};

// The role's colour in the current skin, alpha 1.
Color SkinRoleColor(SkinRole role);

}  // namespace qv
