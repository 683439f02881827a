// The game's palette: five skins, fourteen colour roles each; every query reads the current skin
// (the screen's CurrentSkin) at the moment of the call, so nothing here needs telling of a change.
// With no screen, or a skin name of no skin, the Light skin answers.
#pragma once

#include <string>

#include "engine/math.h"

namespace qv {

class GameColors {
public:
    GameColors() = delete;

    static const std::string LightSkin;
    static const std::string DarkSkin;
    static const std::string SolarizedLight;
    static const std::string SolarizedDark;
    static const std::string Google;

    // The seventy entries (Light_MainBackgroundColor ... Google_LogosColor) are declared with the tables.
#define QV_SKIN_ENTRIES(Prefix)                                                                      \
    static const Color Prefix##_MainBackgroundColor, Prefix##_MenuBackgroundColor, Prefix##_TextColor, \
        Prefix##_ArrowsColor, Prefix##_Red, Prefix##_Blue, Prefix##_Yellow, Prefix##_Green, Prefix##_Pink, \
        Prefix##_Purple, Prefix##_SkinButton, Prefix##_TutorialCircle, Prefix##_PuzzleSolvedBackgroundFlash, \
        Prefix##_LogosColor;
    QV_SKIN_ENTRIES(Light)
    QV_SKIN_ENTRIES(Dark)
    QV_SKIN_ENTRIES(SolarizedLight)
    QV_SKIN_ENTRIES(SolarizedDark)
    QV_SKIN_ENTRIES(Google)
#undef QV_SKIN_ENTRIES

    static bool IsDarkSkin();
    static bool IsSolarizedDarkSkin();
    static bool IsSolarizedLightSkin();
    static bool IsGoogleSkin();

    static Color GetMainBackgroundColor();
    static Color GetMenuPanelBackgroundColor();
    static Color GetTextColor();
    static Color GetArrowColor();
    static Color GetRed();
    static Color GetBlue();
    static Color GetYellow();
    static Color GetGreen();
    static Color GetPink();
    static Color GetPurple();
    static Color GetSkinButtonColor();
    static Color GetTutorialCircleColor();
    static Color GetPuzzleSolvedBackgroundFlashColor();
    static Color GetLogoColor();

    // Red, green and blue each within a relative millionth; alpha is ignored. Palette values one
    // 8-bit step apart are different colours.
    static bool SameColor(const Color& c1, const Color& c2);

private:
    static Color Pick(const Color& light, const Color& dark, const Color& solarizedDark,
                      const Color& solarizedLight, const Color& google);
};

}  // namespace qv
