#include "game/dots/skin_roles.h"

#include "game/dots/game_colors.h"

namespace qv {
namespace {

constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

struct SkinEntries {
    Color light, dark, solarizedDark, solarizedLight, google;
};

// In the palette's order of skin tests, so that a name of no skin answers as Light.
Color Pick(const SkinEntries& e) {
    if (GameColors::IsDarkSkin()) return e.dark;
    if (GameColors::IsSolarizedDarkSkin()) return e.solarizedDark;
    if (GameColors::IsSolarizedLightSkin()) return e.solarizedLight;
    if (GameColors::IsGoogleSkin()) return e.google;
    return e.light;
}

// At least 4.5 to 1 on the menu card and on the level list's cards. In the Solarized skins the
// text colour is the quietest that reads; the Google skin's menu is the Light skin's.
constexpr SkinEntries kQuietText{Rgb(100, 100, 100), Rgb(170, 170, 170), Rgb(147, 161, 161), Rgb(88, 110, 117),
                                 Rgb(100, 100, 100)};

// The palette's tutorial circle moved toward the text colour until it stands 3 to 1 on the main
// background. The Google skin keeps its palette as it is.
constexpr SkinEntries kTutorialRing{Rgb(135, 145, 133), Rgb(108, 115, 107), Rgb(97, 118, 124), Rgb(126, 143, 146),
                                    Rgb(201, 216, 198)};

// The arrows' colour, which reads as text on every offered skin's background but the Light one's
// (3.6:1): there a darker grey of 5:1.
constexpr SkinEntries kTutorialText{Rgb(110, 110, 110), Rgb(180, 180, 180), Rgb(147, 161, 161), Rgb(88, 110, 117),
                                    Rgb(133, 133, 133)};

// The pictures of the controls, some with no label beside them (the cog, the solved screen's
// leaderboard logo): the palette's logo colour, but for the Solarized Light skin's grey (2.5:1 on
// its menu), there moved toward the text colour to 3:1.
const SkinEntries kLogo{GameColors::Light_LogosColor, GameColors::Dark_LogosColor, GameColors::SolarizedDark_LogosColor,
                        Rgb(126, 143, 146), GameColors::Google_LogosColor};

}  // namespace

Color SkinRoleColor(SkinRole role) {
    switch (role) {
        case SkinRole::Text: return GameColors::GetTextColor();
        case SkinRole::QuietText: return Pick(kQuietText);
        case SkinRole::Arrow: return GameColors::GetArrowColor();
        case SkinRole::Logo: return Pick(kLogo);
        case SkinRole::SkinButton: return GameColors::GetSkinButtonColor();
        case SkinRole::MenuPanel: return GameColors::GetMenuPanelBackgroundColor();
        case SkinRole::TutorialRing: return Pick(kTutorialRing);
        case SkinRole::TutorialText: return Pick(kTutorialText);
    }
    return GameColors::GetTextColor();
}

}  // namespace qv
