// The screen's frame routine: one pending request, the Escape key, then the touch point offered to
// the board and the buttons in a fixed priority order.
#include <algorithm>
#include <utility>

#include "engine/camera.h"
#include "engine/game_services.h"
#include "engine/world.h"
#include "game/board/model/cell.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/game_colors.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

constexpr float kDimmed = 0.25f;
constexpr float kPatternFadeSpeed = 2;
constexpr float kWaitAfterSolvedTap = 1.0f;

using board::GridIndex;

}  // namespace

std::string UIManager::NextSkin(const std::string& skin) {
    if (skin == GameColors::LightSkin) return GameColors::DarkSkin;
    if (skin == GameColors::DarkSkin) return GameColors::SolarizedDark;
    if (skin == GameColors::SolarizedDark) return GameColors::SolarizedLight;
    return GameColors::LightSkin;
}

void UIManager::OnFrame() {
    if (ignorePlayerInteractions || !puzzleMaker) return;
    CarryOutOneRequest();
    HandleEscapeKey();
    Vec3 point;
    if (!ReadPointer(point)) {
        HandleRelease();
        return;
    }
    if (playerExitedMenuWithATap) return;
    OfferTouch(point.x, point.y, GridIndex(point.x), GridIndex(point.y));
    PlayerWasNotTouchingScreen = false;
}

void UIManager::CarryOutOneRequest() {
    if (std::exchange(leaderboardLogButtonPressed, false)) {
        if (SignedIn())
            Logout();
        else
            StartLogin(false);
    } else if (std::exchange(openLeaderboardButtonPressed, false)) {
        if (SignedIn())
            Services()->ShowLeaderboard(leaderboard);
        else
            StartLogin(true);
    } else if (std::exchange(colorsStyleButtonPressed, false)) {
        CurrentSkin = NextSkin(CurrentSkin);
        UpdateUIcolors();
        GameStatusStorage::setString(GameStatusStorage::Skin, CurrentSkin);
        SetSNSStatusLive("Skin: " + CurrentSkin);
    } else if (std::exchange(resetPuzzleButtonPressed, false)) {
        playerExitedMenuWithATap = true;  // the touch still held does nothing more
        StartRoutine(ResetPuzzleCo());
        SetFadeTarget(UndoButtonText, kDimmed);
        CloseMenu();
    } else if (std::exchange(undoButtonPressed, false)) {
        PuzzleMaker* board = puzzleMaker.get();
        if (!board || board->movesList.empty()) return;  // nothing left to undo: the request is dropped
        const Vec2 last = board->movesList.back();
        board->RotateSquare(static_cast<int>(last.x), static_cast<int>(last.y), true, true);
        if (board->playerMovesNumber == 0) SetFadeTarget(UndoButtonText, kDimmed);
    }
}

void UIManager::HandleEscapeKey() {
    Input& input = world().input();
    if (!input.escapeDown) return;
    if (MenuOpen())
        CloseMenu();
    else
        input.quitRequested = true;
}

bool UIManager::ReadPointer(Vec3& point) const {
    const Input& input = world().input();
    const Camera* camera = world().mainCamera();
    auto toWorld = [camera](Vec2 screen) { return camera ? camera->ScreenToWorld({screen.x, screen.y, 0}) : Vec3{}; };
    point = {};
    bool touching = false;
    if (input.touchCount() > 0) {
        point = toWorld(input.touches.front());
        touching = true;
    }
    if (input.mouseHeld) {
        point = toWorld(input.mousePosition);
        touching = true;
    }
    return touching;
}

void UIManager::HandleRelease() {
    playerExitedMenuWithATap = false;
    if (MyLogViewPuzzlePatternCo) {
        StopRoutine(MyLogViewPuzzlePatternCo);
        MyLogViewPuzzlePatternCo = {};
        logViewPuzzlePatternCoIsRunning = false;
    }
    PlayerWasNotTouchingScreen = true;
    if (puzzleMaker->MovingDotsHidden) puzzleMaker->SetMovingDotsTransparencyTarget(1, kPatternFadeSpeed, true);
}

void UIManager::OfferTouch(float x, float y, int i, int j) {
    const bool menuOpen = MenuOpen();
    const bool fresh = PlayerWasNotTouchingScreen;
    if (!menuOpen && !puzzleSolved && puzzleMaker->SquareCanRotate(i, j)) {
        TouchSquare(i, j);
    } else if (!menuOpen && !puzzleSolved && PreviousPuzzleButtonPressedHandler->IsPressed(x, y)) {
        TouchArrow(false);
    } else if (!menuOpen && NextPuzzleButtonPressedHandler->IsPressed(x, y)) {
        if (!puzzleSolved)
            TouchArrow(true);
        else if (!NextPuzzleButtonPressedHandler->IsPressedTooEarly() && AlphaOf(PuzzleSolvedLeaderboardLogo) != 0)
            openLeaderboardButtonPressed = true;
    } else if (LeaderboardLogButtonPressedHandler->IsPressed(x, y)) {
        if (!LeaderboardLogButtonPressedHandler->IsPressedTooEarly() && fresh) leaderboardLogButtonPressed = true;
    } else if (LeaderboardShareButtonPressedHandler->IsPressed(x, y)) {
        if (!LeaderboardShareButtonPressedHandler->IsPressedTooEarly() && fresh) TouchShareButton();
    } else if (ColorsStyleButtonPressedHandler->IsPressed(x, y)) {
        if (fresh) colorsStyleButtonPressed = true;
    } else if (ResetPuzzleButtonPressedHandler->IsPressed(x, y)) {
        if (fresh) resetPuzzleButtonPressed = true;
    } else if (!puzzleSolved && MenuButtonPressedHandler->IsPressed(x, y)) {
        TouchMenuButton(fresh);
    } else if (!menuOpen && !puzzleSolved && UndoButtonPressedHandler->IsPressed(x, y)) {
        // Answers any move left to undo, also while the glyph is still brightening after the first.
        if (!puzzleMaker->movesList.empty() && fresh) undoButtonPressed = true;
    } else if (MenuPanelPressedHandler->IsPressed(x, y)) {
        // a touch on the open panel outside its buttons is swallowed
    } else {
        TouchElsewhere(menuOpen, fresh);
    }
}

void UIManager::TouchSquare(int i, int j) {
    PuzzleMaker& board = *puzzleMaker;
    if (board.MovingDotsHidden) board.SetMovingDotsTransparencyTarget(1, kPatternFadeSpeed, true);
    SetFadeTarget(PreviousPuzzleButton, kDimmed);
    SetFadeTarget(NextPuzzleButton, kDimmed);
    board.RotateSquare(i, j, true, false);
    // After the turn, so that a first move lasting one frame lights undo too; a winning turn has
    // already faded it out with the other controls.
    if (!puzzleSolved) SetFadeTarget(UndoButtonText, board.playerMovesNumber != 0 ? 1.0f : kDimmed);
}

void UIManager::TouchArrow(bool next) {
    const Ref<UIText>& arrow = next ? NextPuzzleButton : PreviousPuzzleButton;
    if (AlphaOf(arrow) != 1) {
        SetFadeTarget(arrow, 1);  // a dimmed arrow only brightens
        return;
    }
    const float wait = LevelChangeWait();
    if (next)
        LoadNextPuzzle(wait);
    else
        LoadPreviousPuzzle(wait);
}

float UIManager::LevelChangeWait() {
    if (world().clock().time() - puzzleMaker->StartTime < 0.1f)
        ++numberOfPuzzlesSkippedInARow;
    else
        numberOfPuzzlesSkippedInARow = 0;
    return std::max(minLoadTime, timeToChangeLevel / static_cast<float>(numberOfPuzzlesSkippedInARow + 1));
}

void UIManager::TouchShareButton() {
    if (!SignedIn())
        SetSNSStatusLive("Please log in to Google Play");
    else if (leaderboard.empty())
        SetSNSStatusLive("No leaderboard");
    else
        openLeaderboardButtonPressed = true;
}

void UIManager::TouchMenuButton(bool fresh) {
    if (AlphaOf(MenuButton) != 1) {
        SetFadeTarget(MenuButton, 1);  // a dimmed menu button only brightens
        return;
    }
    if (fresh) SetObjectActive(MenuPanel, !MenuOpen());
}

void UIManager::TouchElsewhere(bool menuOpen, bool fresh) {
    if (puzzleSolved) {
        // Only a new tap leads on: a finger held since the winning turn stays on the solved screen,
        // and the tap that leads on does nothing more, on this level or the next, until it is lifted.
        if (tooEarlyToLoadNextLevel || !fresh) return;
        LoadNextPuzzle(kWaitAfterSolvedTap);
        playerExitedMenuWithATap = true;
    } else if (menuOpen) {
        CloseMenu();
        playerExitedMenuWithATap = true;
    } else if (!puzzleMaker->MovingDotsHidden) {
        // The pattern view: the moving dots fade out while the touch is held.
        puzzleMaker->SetMovingDotsTransparencyTarget(0, kPatternFadeSpeed, true);
        if (!logViewPuzzlePatternCoIsRunning) MyLogViewPuzzlePatternCo = StartRoutine(LogViewPuzzlePatternCo());
    }
}

void UIManager::CloseMenu() {
    SetObjectActive(MenuPanel, false);
    SetSNSStatusLive("");
}

Routine UIManager::LogViewPuzzlePatternCo() {
    logViewPuzzlePatternCoIsRunning = true;
    co_await Wait{0.5f};
    logViewPuzzlePatternCoIsRunning = false;
}

}  // namespace qv
