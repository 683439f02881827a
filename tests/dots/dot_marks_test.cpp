/*
 * Tests the choice of a backing colour for a dot's mark by converting colours to grey and
 * measuring how far apart they are. A table of skins supplies backgrounds, text colours and dot
 * colours, and MarkBackingColor is asked for a backing for each pairing. LowContrast must agree
 * with that choice: it is true exactly when the plain background was replaced.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/dots/dot_marks.h"
#include "game/dots/game_colors.h"

namespace qv {
namespace {

using G = GameColors;

// One row of the table. The rows are filled by position, so the order of the members matters:
// background comes before text, and swapping them would still compile.
struct SkinColors {
    // Used in failure messages to tell which skin broke the rule.
    const char* name;
    Color background, text;
    Color dots[6];
};

// clang-format off
const SkinColors kSkins[] = {
    {"Light", G::Light_MainBackgroundColor, G::Light_TextColor,
     {G::Light_Red, G::Light_Blue, G::Light_Yellow, G::Light_Green, G::Light_Pink, G::Light_Purple}},
    {"Dark", G::Dark_MainBackgroundColor, G::Dark_TextColor,
     {G::Dark_Red, G::Dark_Blue, G::Dark_Yellow, G::Dark_Green, G::Dark_Pink, G::Dark_Purple}},
    {"Solarized Light", G::SolarizedLight_MainBackgroundColor, G::SolarizedLight_TextColor,
     {G::SolarizedLight_Red, G::SolarizedLight_Blue, G::SolarizedLight_Yellow, G::SolarizedLight_Green, G::SolarizedLight_Pink, G::SolarizedLight_Purple}},
    {"Solarized Dark", G::SolarizedDark_MainBackgroundColor, G::SolarizedDark_TextColor,
     {G::SolarizedDark_Red, G::SolarizedDark_Blue, G::SolarizedDark_Yellow, G::SolarizedDark_Green, G::SolarizedDark_Pink, G::SolarizedDark_Purple}},
    {"Google", G::Google_MainBackgroundColor, G::Google_TextColor,
     {G::Google_Red, G::Google_Blue, G::Google_Yellow, G::Google_Green, G::Google_Pink, G::Google_Purple}},
};
// clang-format on

float Grey(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// In grey alone, every mark stands apart from what is behind it in every skin: a square dot's
// outline from its backdrop, and a moving dot from the background or from its rim.
TEST(DotMarks, EveryColourStandsApartFromItsBackingInGreyInEverySkin) {
    // Five skins with six dots each give 30 pairs.
    for (const SkinColors& skin : kSkins)
        for (const Color& dot : skin.dots) {
            const Color backing = MarkBackingColor(dot, skin.background, skin.text);
            // The grey weights add up to 1, so grey runs from 0 to 1 and 0.15 is 15 percent of
            // that range. Pure red and pure green, for example, are 0.299 and 0.587, a gap of
            // 0.288 that passes.
            EXPECT_GE(std::fabs(Grey(dot) - Grey(backing)), 0.15f) << skin.name << " " << Grey(dot);
            // The equality works both ways: a backing may not change when contrast is sufficient,
            // nor stay when it is low.
            EXPECT_EQ(LowContrast(dot, skin.background), !GameColors::SameColor(backing, skin.background)) << skin.name;
        }
}

TEST(DotMarks, ColoursThatStandOutKeepThePlainBackground) {
    const Color backing = MarkBackingColor(G::Dark_Yellow, G::Dark_MainBackgroundColor, G::Dark_TextColor);
    EXPECT_TRUE(GameColors::SameColor(backing, G::Dark_MainBackgroundColor));
    // Alpha is checked separately because SameColor does not compare it.
    EXPECT_EQ(backing.a, 1);
}

}  // namespace
}  // namespace qv
