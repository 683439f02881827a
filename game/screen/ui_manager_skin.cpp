// The skin and the colour marks: the ones stored from the last run, the skin button's cycle, and the recolouring of the
// screen, the background, the board and its tutorial. Most elements take only red, green and blue,
// so a fade under way goes on in the new colour.
#include "engine/camera.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/game_colors.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/player_settings.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

// A stored name that names no skin is kept: the palette falls back to Light for it. The colour
// marks are a part of the look and come back with it.
void UIManager::RestoreStoredSkin() {
    ColorMarks = PlayerSettings::Stored().colorMarks;
    const std::string storedSkin = GameStatusStorage::getString(GameStatusStorage::Skin);
    if (storedSkin.empty()) return;
    CurrentSkin = storedSkin;
    GameStatusStorage::setString(GameStatusStorage::Skin, storedSkin);
}

std::string UIManager::NextSkin(const std::string& skin) {
    if (skin == GameColors::LightSkin) return GameColors::DarkSkin;
    if (skin == GameColors::DarkSkin) return GameColors::SolarizedDark;
    if (skin == GameColors::SolarizedDark) return GameColors::SolarizedLight;
    return GameColors::LightSkin;
}

void UIManager::ChangeSkin() {
    CurrentSkin = NextSkin(CurrentSkin);
    UpdateUIcolors();
    GameStatusStorage::setString(GameStatusStorage::Skin, CurrentSkin);
    SetSNSStatusLive("Skin: " + CurrentSkin);
}

void UIManager::UpdateUIcolors() {
    const Color text = GameColors::GetTextColor();
    SetColor(Menu.ColorsStyleText, text);
    SetColor(Menu.ResetPuzzleButton, text);
    SetColor(Menu.ColorsStyleLogo, GameColors::GetSkinButtonColor());

    // The level texts and the menu button share the title's alpha, read before any of them changes.
    const Color titleTexts = text.WithAlpha(AlphaOf(LevelTexts.PuzzleTitle));
    for (const auto* element : {&LevelTexts.PuzzleTitle, &LevelTexts.PuzzleDescription, &LevelTexts.BestScoreText,
                                &LevelTexts.CurrentMovesText, &Controls.MenuButton})
        SetColor(*element, titleTexts);
    SetRgb(Menu.SNSStatusLive, text);
    const Color solvedTexts = text.WithAlpha(AlphaOf(SolvedScreen.PuzzleSolvedNewBestText));
    SetColor(SolvedScreen.PuzzleSolvedNewBestText, solvedTexts);
    SetColor(SolvedScreen.TapToContinue, solvedTexts);

    const Color logo = GameColors::GetLogoColor();
    SetRgb(Menu.LeaderboardShareLogo, logo);
    SetRgb(SolvedScreen.PuzzleSolvedLeaderboardLogo, logo);
    const Color arrow = GameColors::GetArrowColor();
    for (const auto* element : {&Controls.PreviousPuzzleButton, &Controls.NextPuzzleButton, &Controls.UndoButtonText,
                                &SolvedScreen.PuzzleSolvedNewBestArrow})
        SetRgb(*element, arrow);
    ShowSignInPicture(SignedIn());

    const Color background = GameColors::GetMainBackgroundColor();
    if (Camera* camera = world().mainCamera()) camera->backgroundColor = background;
    SetBackgroundTarget(background);
    if (BackgroundMaterial) BackgroundMaterial->material.color = background;
    if (auto* panelImage = Menu.MenuPanel ? Menu.MenuPanel->GetComponent<UIImage>() : nullptr)
        panelImage->color = GameColors::GetMenuPanelBackgroundColor();

    if (PuzzleMaker* board = level.puzzleMaker.get()) {
        board->UpdateColors();
        if (Tutorial* tutorial = CurrentTutorial()) tutorial->UpdateColors();
    }
}

}  // namespace qv
