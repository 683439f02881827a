// The screen's set-up, its twelve hit areas, and the views the board and the dots have of it.
#include "game/screen/ui_manager.h"

#include "engine/camera.h"
#include "engine/world.h"
#include "game/screen/ui_elements.h"

namespace qv {
namespace {

// Where each hit area is pressable and how its rectangle is read, in the order they are made.
struct HitArea {
    ScreenButton button;
    bool onMenuPanel;  // pressable only while the menu is open
    bool mirrored;     // the previous arrow is the next one mirrored: its left edge is corner 2
};
constexpr HitArea kHitAreas[] = {
    {ScreenButton::PreviousPuzzleButton, false, true},
    {ScreenButton::NextPuzzleButton, false, false},
    {ScreenButton::MenuButton, false, false},
    {ScreenButton::UndoButton, false, false},
    {ScreenButton::LeaderboardLogButton, true, false},
    {ScreenButton::LeaderboardShareButton, true, false},
    {ScreenButton::ColorsStyleButton, true, false},
    {ScreenButton::ResetPuzzleButton, true, false},
    {ScreenButton::HintButton, true, false},
    {ScreenButton::RedoButton, false, false},
    {ScreenButton::HintControl, false, false},
    {ScreenButton::MenuPanel, false, false},  // the panel is its own button, so it is open while pressable
};
static_assert(std::size(kHitAreas) == kScreenButtonCount);

std::size_t IndexOf(ScreenButton button) { return static_cast<std::size_t>(button); }

}  // namespace

Ref<UIManager> UIManager::Instance;
float UIManager::LogosTransparencyWhenLoggedOut = 0.15f;

const ScreenState* ScreenState::Current() { return UIManager::Instance.get(); }

BoardScreen* BoardScreen::Current() { return UIManager::Instance.get(); }

void UIManager::OnCreate() {
    Instance = this;
    world().input().sleepTimeout = -1;  // never dim the screen while the game runs
    for (const auto* text : {&LevelTexts.PuzzleTitle, &LevelTexts.PuzzleDescription, &LevelTexts.CurrentMovesText,
                             &LevelTexts.BestScoreText, &Controls.PreviousPuzzleButton, &Controls.NextPuzzleButton,
                             &Controls.MenuButton, &Controls.UndoButtonText, &Controls.RedoButtonText,
                             &Controls.HintControlText})
        SetAlpha(*text, 0);
    if (SolvedScreen.PuzzleSolvedNewBestText) {
        const Color hidden = SolvedScreen.PuzzleSolvedNewBestText->color.WithAlpha(0);
        for (const auto* text : {&SolvedScreen.PuzzleSolvedNewBestText, &SolvedScreen.PuzzleSolvedNewBestArrow,
                                 &SolvedScreen.TapToContinue})
            SetColor(*text, hidden);
    }
    SolvedScreen.ForEach([](const auto& element) { SetAlpha(element, 0); });  // shown only once a level is solved
    CreateButtonHandlers();
    RestoreStoredSkin();
    UpdateUIcolors();
    OnFocus(true);  // the automatic sign-in at start-up
}

Object* UIManager::ButtonObject(ScreenButton button) const {
    switch (button) {
        case ScreenButton::PreviousPuzzleButton: return ObjectOf(Controls.PreviousPuzzleButton);
        case ScreenButton::NextPuzzleButton: return ObjectOf(Controls.NextPuzzleButton);
        case ScreenButton::MenuButton: return ObjectOf(Controls.MenuButton);
        case ScreenButton::UndoButton: return Controls.UndoButton.get();
        case ScreenButton::LeaderboardLogButton: return Menu.LeaderboardLogButton.get();
        case ScreenButton::LeaderboardShareButton: return Menu.LeaderboardShareButton.get();
        case ScreenButton::ColorsStyleButton: return Menu.ColorsStyleButton.get();
        case ScreenButton::ResetPuzzleButton: return ObjectOf(Menu.ResetPuzzleButton);
        case ScreenButton::HintButton: return ObjectOf(Menu.HintButton);
        case ScreenButton::RedoButton: return Controls.RedoButton.get();
        case ScreenButton::HintControl: return Controls.HintControl.get();
        case ScreenButton::MenuPanel: return Menu.MenuPanel.get();
    }
    return nullptr;
}

void UIManager::CreateButtonHandlers() {
    Object* panel = Menu.MenuPanel.get();
    for (const HitArea& area : kHitAreas) {
        auto& handler = handlers[IndexOf(area.button)];
        if (area.onMenuPanel)
            handler.emplace(ButtonObject(area.button), panel);
        else
            handler.emplace(ButtonObject(area.button));
    }
}

const ButtonPressedHandler& UIManager::Handler(ScreenButton button) const { return *handlers[IndexOf(button)]; }

ButtonPressedHandler& UIManager::Handler(ScreenButton button) { return *handlers[IndexOf(button)]; }

void UIManager::UpdateButtonCorners() {
    const Camera* camera = world().mainCamera();
    if (!camera || !handlers.back()) return;  // before the set-up there are no hit areas
    for (const HitArea& area : kHitAreas) Handler(area.button).UpdateCornersFromButton(*camera, area.mirrored);
}

bool UIManager::MenuOpen() const { return Menu.MenuPanel && Menu.MenuPanel->activeSelf(); }

void UIManager::HideLevelControls() {
    for (const auto* text : {&LevelTexts.PuzzleTitle, &LevelTexts.PuzzleDescription, &LevelTexts.CurrentMovesText,
                             &LevelTexts.BestScoreText, &Controls.PreviousPuzzleButton, &Controls.NextPuzzleButton,
                             &Controls.MenuButton})
        SetObjectActive(*text, false);
    SetObjectActive(Menu.MenuPanel, false);
    for (const auto* control : {&Controls.UndoButton, &Controls.RedoButton, &Controls.HintControl})
        SetObjectActive(*control, false);
}

}  // namespace qv
