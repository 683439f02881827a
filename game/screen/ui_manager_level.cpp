// The level texts when a board starts, and the solved screen when it is solved.
#include <string>

#include "engine/camera.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/game_colors.h"
#include "game/effects/background_flash.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/puzzle_load_manager.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

constexpr float kDimmed = 0.25f;

void ShowText(const Ref<UIText>& text, const std::string& value) {
    SetObjectActive(text, true);
    SetFadeTarget(text, 1);
    if (text) text->text = value;
}

// "Best: 12" and the like. (Appending rather than prepending keeps GCC's -O3 restrict analysis
// from a false alarm.)
std::string WithNumber(const char* prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

void ShowButton(const Ref<UIText>& button, bool offered) {
    SetObjectActive(button, offered);
    SetFadeTarget(button, 1);
}

}  // namespace

std::string UIManager::BestScoreKeyOf(int level) { return WithNumber(GameStatusStorage::BestScoreKey, level); }

void UIManager::SetBackgroundTarget(const Color& color) const {
    const Camera* camera = world().mainCamera();
    if (auto* flash = camera ? camera->object().GetComponent<BackgroundFlash>() : nullptr) flash->TargetColor = color;
}

Tutorial* UIManager::CurrentTutorial() const {
    return puzzleMaker ? puzzleMaker->object().GetComponent<Tutorial>() : nullptr;
}

void UIManager::UpdatePuzzleInfo(PuzzleMaker& puzzle) {
    puzzleSolved = false;
    SetObjectActive(UndoButton, true);
    SetFadeTarget(UndoButtonText, kDimmed);  // nothing to undo yet
    SetBackgroundTarget(GameColors::GetMainBackgroundColor());
    SetObjectActive(MenuPanel, false);
    SetSNSStatusLive("");
    puzzleMaker = &puzzle;
    ignorePlayerInteractions = false;
    leaderboard = puzzle.leaderboard;
    currentLevel = GameStatusStorage::getInt(GameStatusStorage::LastPlayedPuzzleKey);
    currentLevelDisplayed = currentLevel + 1 - PuzzleLoadManager::MinLevelId;

    ShowText(PuzzleTitle, WithNumber("#", currentLevelDisplayed));
    ShowText(PuzzleDescription, std::to_string(puzzle.GetDotsNumber()) + " dots - " +
                                    std::to_string(puzzle.GetColorsNumber()) + " colors");
    ShowText(CurrentMovesText, "Moves: 0");
    bestScore = GameStatusStorage::getInt(BestScoreKeyOf(currentLevel));
    ShowText(BestScoreText, bestScore != 0 ? WithNumber("Best: ", bestScore) : "Best: -");
    if (bestScore != 0) AddBestScoreToLeaderboard();
    ShowButton(PreviousPuzzleButton, currentLevel > PuzzleLoadManager::MinLevelId);
    ShowButton(NextPuzzleButton, GameStatusStorage::getInt(GameStatusStorage::LastFinishedPuzzleKey) >= currentLevel);

    const bool signedIn = SignedIn();
    ShowSignInPicture(signedIn);
    const float shareAlpha = signedIn ? 1.0f : LogosTransparencyWhenLoggedOut;
    SetAlpha(LeaderboardShareLogo, shareAlpha);
    SetFadeTarget(LeaderboardShareLogo, shareAlpha);

    ShowButton(MenuButton, true);
    UpdateButtonCorners();
}

void UIManager::PuzzleSolved(int playerMovesNumber, float wait) {
    puzzleSolved = true;
    StartRoutine(TooEarlyToLoadNextLevelCo(wait));
    const int previous = bestScore;
    // A solve with no net moves (moves all undone on a level that starts solved) records nothing:
    // a best of 0 reads as no best, and would wipe the one stored.
    if (playerMovesNumber > 0 && (playerMovesNumber < previous || previous == 0)) {
        bestScore = playerMovesNumber;
        GameStatusStorage::SetInt(BestScoreKeyOf(currentLevel), playerMovesNumber);
        if (BestScoreText) BestScoreText->text = WithNumber("Best: ", playerMovesNumber);
        AddBestScoreToLeaderboard();
    }
    if (currentLevel > GameStatusStorage::getInt(GameStatusStorage::LastFinishedPuzzleKey))
        GameStatusStorage::SetInt(GameStatusStorage::LastFinishedPuzzleKey, currentLevel);
    StartRoutine(ShowPuzzleSolvedUI(wait, playerMovesNumber > 0 && previous > playerMovesNumber));
    SetBackgroundTarget(GameColors::GetPuzzleSolvedBackgroundFlashColor());
    if (Tutorial* tutorial = CurrentTutorial()) tutorial->SetTextsTransparent(0.5f);
    for (const auto* control : {&PreviousPuzzleButton, &NextPuzzleButton, &MenuButton, &UndoButtonText})
        SetFadeTarget(*control, 0);
}

Routine UIManager::ShowPuzzleSolvedUI(float wait, bool newBest) {
    co_await Wait{wait};
    SetPuzzleSolvedUIelementsTransparencyTarget(1, 0.5f, newBest);
}

void UIManager::SetPuzzleSolvedUIelementsTransparencyTarget(float target, float speed, bool newBest) {
    if (target == 0 || newBest) {
        SetFade(PuzzleSolvedNewBestText, target, speed);
        SetFade(PuzzleSolvedNewBestArrow, target, speed);
    }
    if (target == 1 && !leaderboard.empty()) {
        SetFade(PuzzleSolvedLeaderboardLogo, 1, speed);
        // Invisible but active, so that a touch in its area opens the leaderboard.
        SetAlpha(NextPuzzleButton, 0);
        SetObjectActive(NextPuzzleButton, true);
    } else if (target == 0) {
        SetFade(PuzzleSolvedLeaderboardLogo, 0, speed);
    }
    if (auto* tap = FadeOf(TapToContinue)) {
        tap->pulse = target != 0;
        tap->target = target == 0 ? 0.0f : 1.0f;
        tap->speed = target == 0 ? speed : 1.0f;
    }
}

}  // namespace qv
