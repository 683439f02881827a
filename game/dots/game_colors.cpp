/*
 * Holds the colour tables of the skins and answers each role query from one of them. A getter
 * expands its role into five table entries and hands them to Pick, which tests the screen's skin
 * name and returns one entry by value. A colour obtained earlier therefore keeps its old value
 * when the skin changes, and its holder has to ask again. SameColor takes no notice of the skin:
 * it compares two given colours through Approximately, whose tolerance near zero depends on how
 * the processor treats denormals.
 */
#include "game/dots/game_colors.h"

#include <cmath>
#include <limits>

#include "game/screen/screen_view.h"

namespace qv {

namespace {

// Palette channels are 8-bit values; float division by 255 is correctly rounded, so this is the
// float nearest k / 255.
constexpr Color Rgb(int r, int g, int b) {
    // Nothing clamps the channels, so they must lie in 0 .. 255. It has to stay constexpr, because
    // the constinit tables below are built with it.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

// The whole name is compared, case included: "dark" is not the Dark skin. With no screen the test
// is false for every skin.
bool CurrentSkinIs(const std::string& skin) {
    const ScreenState* screen = ScreenState::Current();
    return screen && screen->CurrentSkin == skin;
}

// The smallest positive float that survives arithmetic on this processor: the smallest denormal
// where denormals are kept (x86-64 and WebAssembly by default), the smallest normal where they are
// flushed to zero.
float UnflushedEpsilon() {
    // The probe runs once, on the first call, and its answer is kept; a denormal mode changed
    // later is not noticed.
    static const float epsilon = [] {
        // volatile makes the multiplication happen at run time. Folded by the compiler, it could
        // keep the denormal even where the processor flushes it.
        volatile float tiny = std::numeric_limits<float>::denorm_min();
        const float survived = tiny * 1.0f;
        return survived > 0.0f ? std::numeric_limits<float>::denorm_min() : std::numeric_limits<float>::min();
    }();
    return epsilon;
}

bool Approximately(float x, float y) {
    // The tolerance grows with the larger magnitude: for 1 and 254 / 255 it is 0.000001, far below
    // their difference of about 0.0039, so they differ.
    const float relative = 0.000001f * std::fmax(std::fabs(x), std::fabs(y));
    // For two zeros the relative tolerance is 0, and the strict comparison would call them
    // different; the floor of eight epsilons lets them match. A NaN matches nothing, itself
    // included.
    return std::fabs(x - y) < std::fmax(relative, 8.0f * UnflushedEpsilon());
}

}  // namespace

// Unlike the colours below, these strings are not constinit, so a static initialiser in another
// file cannot count on their being ready.
const std::string GameColors::LightSkin = "Light";
const std::string GameColors::DarkSkin = "Dark";
const std::string GameColors::SolarizedLight = "Solarized Light";
const std::string GameColors::SolarizedDark = "Solarized Dark";
const std::string GameColors::Google = "Google";

// clang-format off
constinit const Color GameColors::Light_MainBackgroundColor = Rgb(247, 253, 244);
// constinit rejects an entry that would need initialising at run time, so any file's static
// initialisers can read these colours.
constinit const Color GameColors::Light_MenuBackgroundColor = Rgb(248, 255, 245);
constinit const Color GameColors::Light_TextColor = Rgb(0, 0, 0);
constinit const Color GameColors::Light_ArrowsColor = Rgb(133, 133, 133);
// The six dot colours from here to Light_Purple also serve to recognise saved dots in
// Dot::RecogniseColor. If one is changed, a dot saved in the old value no longer matches it and
// keeps its authored identity.
constinit const Color GameColors::Light_Red = Rgb(255, 121, 107);
constinit const Color GameColors::Light_Blue = Rgb(132, 217, 242);
constinit const Color GameColors::Light_Yellow = Rgb(255, 234, 154);
constinit const Color GameColors::Light_Green = Rgb(167, 248, 169);
constinit const Color GameColors::Light_Pink = Rgb(236, 169, 218);
constinit const Color GameColors::Light_Purple = Rgb(139, 159, 255);
constinit const Color GameColors::Light_SkinButton = Rgb(255, 214, 105);
constinit const Color GameColors::Light_TutorialCircle = Rgb(201, 216, 198);
constinit const Color GameColors::Light_PuzzleSolvedBackgroundFlash = Rgb(252, 255, 252);
constinit const Color GameColors::Light_LogosColor = Rgb(138, 138, 138);

constinit const Color GameColors::Dark_MainBackgroundColor = Rgb(39, 37, 36);
constinit const Color GameColors::Dark_MenuBackgroundColor = Rgb(48, 46, 45);
constinit const Color GameColors::Dark_TextColor = Rgb(255, 255, 255);
constinit const Color GameColors::Dark_ArrowsColor = Rgb(180, 180, 180);
// These six are recognised in saved dots too. The first match wins there, so a value shared by two
// identities would always give the one listed earlier.
constinit const Color GameColors::Dark_Red = Rgb(225, 93, 93);
constinit const Color GameColors::Dark_Blue = Rgb(71, 214, 255);
constinit const Color GameColors::Dark_Yellow = Rgb(255, 251, 105);
constinit const Color GameColors::Dark_Green = Rgb(113, 242, 114);
constinit const Color GameColors::Dark_Pink = Rgb(244, 134, 214);
constinit const Color GameColors::Dark_Purple = Rgb(65, 97, 255);
constinit const Color GameColors::Dark_SkinButton = Rgb(53, 120, 212);
constinit const Color GameColors::Dark_TutorialCircle = Rgb(103, 111, 102);
constinit const Color GameColors::Dark_PuzzleSolvedBackgroundFlash = Rgb(10, 10, 10);
constinit const Color GameColors::Dark_LogosColor = Rgb(179, 179, 179);

constinit const Color GameColors::SolarizedLight_MainBackgroundColor = Rgb(253, 246, 227);
constinit const Color GameColors::SolarizedLight_MenuBackgroundColor = Rgb(253, 249, 237);
constinit const Color GameColors::SolarizedLight_TextColor = Rgb(88, 110, 117);
constinit const Color GameColors::SolarizedLight_ArrowsColor = Rgb(88, 110, 117);
// In the Solarized skins an entry is named for the dot's identity, not its hue: Red is a grey
// here, and Yellow a blue-green.
constinit const Color GameColors::SolarizedLight_Red = Rgb(147, 161, 161);
constinit const Color GameColors::SolarizedLight_Blue = Rgb(38, 139, 219);
constinit const Color GameColors::SolarizedLight_Yellow = Rgb(42, 161, 152);
constinit const Color GameColors::SolarizedLight_Green = Rgb(88, 110, 117);
constinit const Color GameColors::SolarizedLight_Pink = Rgb(181, 137, 0);
constinit const Color GameColors::SolarizedLight_Purple = Rgb(211, 54, 130);
constinit const Color GameColors::SolarizedLight_SkinButton = Rgb(147, 161, 161);
constinit const Color GameColors::SolarizedLight_TutorialCircle = Rgb(147, 161, 161);
constinit const Color GameColors::SolarizedLight_PuzzleSolvedBackgroundFlash = Rgb(253, 250, 241);
constinit const Color GameColors::SolarizedLight_LogosColor = Rgb(147, 161, 161);

constinit const Color GameColors::SolarizedDark_MainBackgroundColor = Rgb(0, 43, 54);
constinit const Color GameColors::SolarizedDark_MenuBackgroundColor = Rgb(7, 54, 66);
constinit const Color GameColors::SolarizedDark_TextColor = Rgb(147, 161, 161);
constinit const Color GameColors::SolarizedDark_ArrowsColor = Rgb(147, 161, 161);
// The six dot colours equal those of SolarizedLight but are separate copies, so a change to one
// set has to be repeated in the other to keep them alike.
constinit const Color GameColors::SolarizedDark_Red = Rgb(147, 161, 161);
constinit const Color GameColors::SolarizedDark_Blue = Rgb(38, 139, 219);
constinit const Color GameColors::SolarizedDark_Yellow = Rgb(42, 161, 152);
constinit const Color GameColors::SolarizedDark_Green = Rgb(88, 110, 117);
constinit const Color GameColors::SolarizedDark_Pink = Rgb(181, 137, 0);
constinit const Color GameColors::SolarizedDark_Purple = Rgb(211, 54, 130);
constinit const Color GameColors::SolarizedDark_SkinButton = Rgb(147, 161, 161);
constinit const Color GameColors::SolarizedDark_TutorialCircle = Rgb(88, 110, 117);
constinit const Color GameColors::SolarizedDark_PuzzleSolvedBackgroundFlash = Rgb(0, 27, 34);
constinit const Color GameColors::SolarizedDark_LogosColor = Rgb(147, 161, 161);

constinit const Color GameColors::Google_MainBackgroundColor = Rgb(39, 37, 36);
// From here on, all but the six dot colours repeat Light's values as copies; editing Light leaves
// them as they are.
constinit const Color GameColors::Google_MenuBackgroundColor = Rgb(248, 255, 245);
constinit const Color GameColors::Google_TextColor = Rgb(0, 0, 0);
constinit const Color GameColors::Google_ArrowsColor = Rgb(133, 133, 133);
constinit const Color GameColors::Google_Red = Rgb(244, 67, 54);
constinit const Color GameColors::Google_Blue = Rgb(33, 150, 253);
constinit const Color GameColors::Google_Yellow = Rgb(255, 235, 59);
constinit const Color GameColors::Google_Green = Rgb(76, 175, 80);
constinit const Color GameColors::Google_Pink = Rgb(103, 58, 183);
constinit const Color GameColors::Google_Purple = Rgb(158, 158, 158);
constinit const Color GameColors::Google_SkinButton = Rgb(255, 214, 105);
constinit const Color GameColors::Google_TutorialCircle = Rgb(201, 216, 198);
constinit const Color GameColors::Google_PuzzleSolvedBackgroundFlash = Rgb(252, 255, 252);
constinit const Color GameColors::Google_LogosColor = Rgb(138, 138, 138);
// clang-format on

bool GameColors::IsDarkSkin() { return CurrentSkinIs(DarkSkin); }
bool GameColors::IsSolarizedDarkSkin() { return CurrentSkinIs(SolarizedDark); }
bool GameColors::IsSolarizedLightSkin() { return CurrentSkinIs(SolarizedLight); }
bool GameColors::IsGoogleSkin() { return CurrentSkinIs(Google); }

// The skin tests run in this fixed order for every role; Light answers when none holds.
Color GameColors::Pick(const Color& light, const Color& dark, const Color& solarizedDark,
                       const Color& solarizedLight, const Color& google) {
    if (IsDarkSkin()) return dark;
    if (IsSolarizedDarkSkin()) return solarizedDark;
    if (IsSolarizedLightSkin()) return solarizedLight;
    if (IsGoogleSkin()) return google;
    // No test names LightSkin: "Light" arrives here in the same way as an unknown name.
    return light;
}

// The order must be that of Pick's parameters, with Solarized Dark before Solarized Light,
// although the tables stand the other way round. All five share one type, so the compiler would
// not notice a swap. QV_ROLE(Red) starts with Light_Red, Dark_Red, SolarizedDark_Red.
#define QV_ROLE(Role) Light_##Role, Dark_##Role, SolarizedDark_##Role, SolarizedLight_##Role, Google_##Role
Color GameColors::GetMainBackgroundColor() { return Pick(QV_ROLE(MainBackgroundColor)); }
// The argument is pasted into the entry's name, so it follows the table's spelling, which can
// differ from the getter's, as here and in ArrowsColor and LogosColor.
Color GameColors::GetMenuPanelBackgroundColor() { return Pick(QV_ROLE(MenuBackgroundColor)); }
Color GameColors::GetTextColor() { return Pick(QV_ROLE(TextColor)); }
Color GameColors::GetArrowColor() { return Pick(QV_ROLE(ArrowsColor)); }
Color GameColors::GetRed() { return Pick(QV_ROLE(Red)); }
Color GameColors::GetBlue() { return Pick(QV_ROLE(Blue)); }
Color GameColors::GetYellow() { return Pick(QV_ROLE(Yellow)); }
Color GameColors::GetGreen() { return Pick(QV_ROLE(Green)); }
Color GameColors::GetPink() { return Pick(QV_ROLE(Pink)); }
Color GameColors::GetPurple() { return Pick(QV_ROLE(Purple)); }
Color GameColors::GetSkinButtonColor() { return Pick(QV_ROLE(SkinButton)); }
Color GameColors::GetTutorialCircleColor() { return Pick(QV_ROLE(TutorialCircle)); }
Color GameColors::GetPuzzleSolvedBackgroundFlashColor() { return Pick(QV_ROLE(PuzzleSolvedBackgroundFlash)); }
Color GameColors::GetLogoColor() { return Pick(QV_ROLE(LogosColor)); }
#undef QV_ROLE

// Red, then green, then blue, stopping at the first pair that differs; alpha plays no part.
bool GameColors::SameColor(const Color& c1, const Color& c2) {
    // Dot::RecogniseColor relies on alpha being left out: a dot saved with alpha 0 still matches a
    // palette entry, whose alpha is 1.
    return Approximately(c1.r, c2.r) && Approximately(c1.g, c2.g) && Approximately(c1.b, c2.b);
}

}  // namespace qv
