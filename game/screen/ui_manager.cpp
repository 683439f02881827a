#include "game/screen/ui_manager.h"

#include "engine/camera.h"
#include "engine/world.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/ui_elements.h"

namespace qv {

Ref<UIManager> UIManager::Instance;
float UIManager::LogosTransparencyWhenLoggedOut = 0.15f;

void UIManager::OnCreate() {
    Instance = this;
    world().input().sleepTimeout = -1;  // never dim the screen while the game runs
    for (const auto* text : {&PuzzleTitle, &PuzzleDescription, &CurrentMovesText, &BestScoreText,
                             &PreviousPuzzleButton, &NextPuzzleButton, &MenuButton, &UndoButtonText})
        SetAlpha(*text, 0);
    if (PuzzleSolvedNewBestText) {
        const Color hidden = PuzzleSolvedNewBestText->color.WithAlpha(0);
        for (const auto* text : {&PuzzleSolvedNewBestText, &PuzzleSolvedNewBestArrow, &TapToContinue})
            SetColor(*text, hidden);
    }
    SetAlpha(PuzzleSolvedLeaderboardLogo, 0);
    CreateButtonHandlers();
    const std::string storedSkin = GameStatusStorage::getString(GameStatusStorage::Skin);
    if (!storedSkin.empty()) {
        CurrentSkin = storedSkin;
        GameStatusStorage::setString(GameStatusStorage::Skin, storedSkin);
    }
    UpdateUIcolors();
    OnFocus(true);  // the automatic sign-in at start-up
}

void UIManager::CreateButtonHandlers() {
    Object* panel = MenuPanel.get();
    PreviousPuzzleButtonPressedHandler.emplace(ObjectOf(PreviousPuzzleButton));
    NextPuzzleButtonPressedHandler.emplace(ObjectOf(NextPuzzleButton));
    MenuButtonPressedHandler.emplace(ObjectOf(MenuButton));
    UndoButtonPressedHandler.emplace(UndoButton.get());
    LeaderboardLogButtonPressedHandler.emplace(LeaderboardLogButton.get(), panel);
    LeaderboardShareButtonPressedHandler.emplace(LeaderboardShareButton.get(), panel);
    ColorsStyleButtonPressedHandler.emplace(ColorsStyleButton.get(), panel);
    ResetPuzzleButtonPressedHandler.emplace(ObjectOf(ResetPuzzleButton), panel);
    MenuPanelPressedHandler.emplace(panel);
}

void UIManager::UpdateButtonCorners() {
    const Camera* camera = world().mainCamera();
    if (!camera || !MenuPanelPressedHandler) return;
    PreviousPuzzleButtonPressedHandler->UpdateCornersFromButton(*camera, true);
    for (auto* handler : {&NextPuzzleButtonPressedHandler, &LeaderboardLogButtonPressedHandler,
                          &LeaderboardShareButtonPressedHandler, &ColorsStyleButtonPressedHandler,
                          &ResetPuzzleButtonPressedHandler, &MenuButtonPressedHandler,
                          &UndoButtonPressedHandler, &MenuPanelPressedHandler})
        (*handler)->UpdateCornersFromButton(*camera, false);
}

bool UIManager::MenuOpen() const { return MenuPanel && MenuPanel->activeSelf(); }

}  // namespace qv
