// Recolouring of the screen, the background, the board and its tutorial in the current skin.
// Most elements take only red, green and blue, so a fade under way goes on in the new colour.
#include "engine/camera.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/game_colors.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

void UIManager::UpdateUIcolors() {
    const Color text = GameColors::GetTextColor();
    SetColor(ColorsStyleText, text);
    SetColor(ResetPuzzleButton, text);
    SetColor(ColorsStyleLogo, GameColors::GetSkinButtonColor());

    // The level texts and the menu button share the title's alpha, read before any of them changes.
    const Color levelTexts = text.WithAlpha(AlphaOf(PuzzleTitle));
    for (const auto* element : {&PuzzleTitle, &PuzzleDescription, &BestScoreText, &CurrentMovesText, &MenuButton})
        SetColor(*element, levelTexts);
    SetRgb(SNSStatusLive, text);
    const Color solvedTexts = text.WithAlpha(AlphaOf(PuzzleSolvedNewBestText));
    SetColor(PuzzleSolvedNewBestText, solvedTexts);
    SetColor(TapToContinue, solvedTexts);

    const Color logo = GameColors::GetLogoColor();
    SetRgb(LeaderboardShareLogo, logo);
    SetRgb(PuzzleSolvedLeaderboardLogo, logo);
    const Color arrow = GameColors::GetArrowColor();
    for (const auto* element : {&PreviousPuzzleButton, &NextPuzzleButton, &UndoButtonText, &PuzzleSolvedNewBestArrow})
        SetRgb(*element, arrow);
    ShowSignInPicture(SignedIn());

    const Color background = GameColors::GetMainBackgroundColor();
    if (Camera* camera = world().mainCamera()) camera->backgroundColor = background;
    SetBackgroundTarget(background);
    if (BackgroundMaterial) BackgroundMaterial->material.color = background;
    if (auto* panelImage = MenuPanel ? MenuPanel->GetComponent<UIImage>() : nullptr)
        panelImage->color = GameColors::GetMenuPanelBackgroundColor();

    if (PuzzleMaker* board = puzzleMaker.get()) {
        board->UpdateColors();
        if (Tutorial* tutorial = CurrentTutorial()) tutorial->UpdateColors();
    }
}

}  // namespace qv
