/*
 * Checks the game's colours at three levels: the constant tables, the SameColor comparison, and
 * the getters that choose a table entry by the current skin. The table and comparison tests need
 * no world. The getter tests run in a test world, because the getters take the skin from the
 * CurrentSkin of the screen made there and answer with Light when there is no screen or the name
 * is unknown. A test therefore makes the screen first, sets its skin, and only then calls a
 * getter.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "game/dots/game_colors.h"
#include "tests/dots/game_test_world.h"

namespace qv {
namespace {

using test::GameWorldTest;

// Alpha is fixed at 1, so comparing a table entry with the result also requires the entry to be
// opaque.
Color Rgb(float r, float g, float b) { return {r, g, b, 1}; }

// The float column of the tables: the 8-bit values must give exactly these floats.
TEST(PaletteTable, EntriesAreTheFloatsNearestTheirEightBitValues) {
    // For example, green 121 gives 121 / 255 = 0.4745098 and blue 107 gives 0.41960785. The
    // expected values are written as literals so that they do not repeat the conversion under
    // test.
    EXPECT_EQ(GameColors::Light_Red, Rgb(1, 0.4745098f, 0.41960785f));
    EXPECT_EQ(GameColors::Light_MainBackgroundColor, Rgb(0.96862745f, 0.99215686f, 0.95686275f));
    EXPECT_EQ(GameColors::Dark_Purple, Rgb(0.25490198f, 0.38039216f, 1));
    EXPECT_EQ(GameColors::Dark_PuzzleSolvedBackgroundFlash, Rgb(0.039215688f, 0.039215688f, 0.039215688f));
    EXPECT_EQ(GameColors::SolarizedLight_Pink, Rgb(0.70980394f, 0.5372549f, 0));
    EXPECT_EQ(GameColors::SolarizedDark_PuzzleSolvedBackgroundFlash, Rgb(0, 0.105882354f, 0.13333334f));
    EXPECT_EQ(GameColors::Google_Green, Rgb(0.29803923f, 0.6862745f, 0.3137255f));
}

// The prefix is the one in the constants' names, without a space, unlike the skin name "Solarized
// Dark" that the screen holds. Each array keeps the order red, blue, yellow, green, pink, purple,
// so an index in a failure message names the same colour in every skin. A prefix not matched above
// the last return yields the Google colours, so a misspelt one goes unnoticed.
std::array<Color, 6> DotColorsOf(const std::string& prefix) {
    if (prefix == "Light")
        return {GameColors::Light_Red, GameColors::Light_Blue, GameColors::Light_Yellow,
                GameColors::Light_Green, GameColors::Light_Pink, GameColors::Light_Purple};
    if (prefix == "Dark")
        return {GameColors::Dark_Red, GameColors::Dark_Blue, GameColors::Dark_Yellow,
                GameColors::Dark_Green, GameColors::Dark_Pink, GameColors::Dark_Purple};
    if (prefix == "SolarizedLight")
        return {GameColors::SolarizedLight_Red, GameColors::SolarizedLight_Blue, GameColors::SolarizedLight_Yellow,
                GameColors::SolarizedLight_Green, GameColors::SolarizedLight_Pink, GameColors::SolarizedLight_Purple};
    if (prefix == "SolarizedDark")
        return {GameColors::SolarizedDark_Red, GameColors::SolarizedDark_Blue, GameColors::SolarizedDark_Yellow,
                GameColors::SolarizedDark_Green, GameColors::SolarizedDark_Pink, GameColors::SolarizedDark_Purple};
    return {GameColors::Google_Red, GameColors::Google_Blue, GameColors::Google_Yellow,
            GameColors::Google_Green, GameColors::Google_Pink, GameColors::Google_Purple};
}

// Colour recognition and the board's matching rely on these; a typo in a table breaks them.
TEST(PaletteTable, DotColoursAreDistinctWithinEachSkinAndBetweenLightAndDark) {
    for (const char* prefix : {"Light", "Dark", "SolarizedLight", "SolarizedDark", "Google"}) {
        const auto colors = DotColorsOf(prefix);
        // Starting b at a + 1 visits each of the 15 pairs once and never compares a colour with
        // itself.
        for (size_t a = 0; a < colors.size(); ++a)
            for (size_t b = a + 1; b < colors.size(); ++b)
                EXPECT_FALSE(GameColors::SameColor(colors[a], colors[b])) << prefix << " " << a << " " << b;
    }
    // All 36 pairs are compared, not just red with red, so a Light dot colour cannot be taken for
    // any Dark one.
    for (const Color& light : DotColorsOf("Light"))
        for (const Color& dark : DotColorsOf("Dark")) EXPECT_FALSE(GameColors::SameColor(light, dark));
    // The two Solarized skins share their dot colours in the same order, so a colour alone cannot
    // tell these skins apart.
    EXPECT_EQ(DotColorsOf("SolarizedLight"), DotColorsOf("SolarizedDark"));
}

TEST(SameColor, ComparesRedGreenBlueWithinAMillionthAndIgnoresAlpha) {
    const Color red = GameColors::Light_Red;
    EXPECT_TRUE(GameColors::SameColor(red, red.WithAlpha(0)));
    // The green of Light_Red is 121, so 122 / 255 differs by about 0.004, thousands of times the
    // tolerance.
    EXPECT_FALSE(GameColors::SameColor(red, {red.r, 122 / 255.0f, red.b, 1}));  // one 8-bit step
    EXPECT_TRUE(GameColors::SameColor({0, 0, 0, 1}, {0, 0, 0, 0}));             // two zeros are equal
    EXPECT_TRUE(GameColors::SameColor({1, 1, 1, 1}, {1.0000005f, 1, 1, 1}));
    EXPECT_FALSE(GameColors::SameColor({1, 1, 1, 1}, {1, 1, 1.000002f, 1}));
    // The difference is measured against the larger value: 1e-30 against 0 is off by its whole
    // size, however small that is. A fixed tolerance of a millionth would call the two equal.
    EXPECT_FALSE(GameColors::SameColor({0, 0, 0, 1}, {0, 0, 1e-30f, 1}));  // near zero, still relative
    // Below a floor too small for any colour, near-zero values are zero's equal: the smallest float
    // on every processor, whether it keeps denormals or flushes them.
    EXPECT_TRUE(GameColors::SameColor({0, 0, 0, 1}, {0, 0, std::numeric_limits<float>::denorm_min(), 1}));
    // This is still above the smallest normal float, about 1.2e-38, so flushing denormals does not
    // turn it into zero and the answer is the same on every processor.
    EXPECT_FALSE(GameColors::SameColor({0, 0, 0, 1}, {0, 0, 1e-36f, 1}));
}

class PaletteSkins : public GameWorldTest {};

TEST_F(PaletteSkins, WithoutAScreenEveryGetterAnswersLight) {
    // No MakeScreen call comes first, so the getter has no skin to read and must fall back without
    // failing.
    EXPECT_EQ(GameColors::GetRed(), Rgb(1, 0.4745098f, 0.41960785f));
    EXPECT_FALSE(GameColors::IsDarkSkin() || GameColors::IsSolarizedDarkSkin() || GameColors::IsSolarizedLightSkin() ||
                 GameColors::IsGoogleSkin());
}

TEST_F(PaletteSkins, EachSkinAnswersWithItsOwnEntries) {
    struct Case {
        std::string skin;
        // The getters are static and take no arguments, so plain function pointers let one loop
        // call them all.
        Color (*getter)();
        Color expected;
    };
    // The rows also pin down sharing between tables: both Solarized skins expect the same blue,
    // and Google's logo colour is the Light entry. The doubled space in the last row shows that a
    // near match is not tidied up into a known name.
    const std::vector<Case> cases{
        {"Light", &GameColors::GetMenuPanelBackgroundColor, GameColors::Light_MenuBackgroundColor},
        {"Dark", &GameColors::GetArrowColor, GameColors::Dark_ArrowsColor},
        {"Dark", &GameColors::GetRed, GameColors::Dark_Red},
        {"Solarized Dark", &GameColors::GetMainBackgroundColor, GameColors::SolarizedDark_MainBackgroundColor},
        {"Solarized Dark", &GameColors::GetTutorialCircleColor, GameColors::SolarizedDark_TutorialCircle},
        {"Solarized Light", &GameColors::GetMainBackgroundColor, GameColors::SolarizedLight_MainBackgroundColor},
        {"Solarized Light", &GameColors::GetPuzzleSolvedBackgroundFlashColor,
         GameColors::SolarizedLight_PuzzleSolvedBackgroundFlash},
        {"Solarized Dark", &GameColors::GetBlue, Rgb(38 / 255.0f, 139 / 255.0f, 219 / 255.0f)},
        {"Solarized Light", &GameColors::GetBlue, Rgb(38 / 255.0f, 139 / 255.0f, 219 / 255.0f)},
        {"Google", &GameColors::GetMainBackgroundColor, Rgb(39 / 255.0f, 37 / 255.0f, 36 / 255.0f)},
        {"Google", &GameColors::GetTextColor, Rgb(0, 0, 0)},
        {"Google", &GameColors::GetPink, GameColors::Google_Pink},
        {"Google", &GameColors::GetLogoColor, GameColors::Light_LogosColor},
        {"Dark", &GameColors::GetSkinButtonColor, GameColors::Dark_SkinButton},
        // Names are exact and case-sensitive; anything else is Light.
        {"dark", &GameColors::GetRed, GameColors::Light_Red},
        {"", &GameColors::GetTextColor, GameColors::Light_TextColor},
        {"Solarized  Dark", &GameColors::GetGreen, GameColors::Light_Green},
    };
    // One screen serves all rows. Only its skin name changes between them, so an answer kept from
    // an earlier row would show up as a failure.
    UIManager& screen = MakeScreen();
    for (const auto& c : cases) {
        screen.CurrentSkin = c.skin;
        // The quotes keep the empty name and the doubled space visible in a failure message.
        EXPECT_EQ(c.getter(), c.expected) << "skin '" << c.skin << "'";
    }
}

TEST_F(PaletteSkins, EveryCallReadsTheSkinAgain) {
    UIManager& screen = MakeScreen("Dark");
    EXPECT_TRUE(GameColors::IsDarkSkin());
    EXPECT_EQ(GameColors::GetYellow(), GameColors::Dark_Yellow);
    screen.CurrentSkin = GameColors::Google;
    EXPECT_TRUE(GameColors::IsGoogleSkin());
    EXPECT_EQ(GameColors::GetYellow(), GameColors::Google_Yellow);
    // The reference screen is dead after this line and must not be used again; the getter below
    // has to notice the loss by itself.
    world.DestroyImmediate(screen.object());  // the screen gone: Light again
    EXPECT_EQ(GameColors::GetYellow(), GameColors::Light_Yellow);
}

}  // namespace
}  // namespace qv
