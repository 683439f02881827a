// Leaving a level for the previous or the next one, the wait after a solve, and the reset.
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/progress/puzzle_load_manager.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {

void UIManager::LoadNextPuzzle(float wait) {
    StartLeavingLevel();
    StartRoutine(LoadNextPuzzleCo(wait));
}

void UIManager::LoadPreviousPuzzle(float wait) {
    StartLeavingLevel();
    StartRoutine(LoadPreviousPuzzleCo(wait));
}

void UIManager::StartLeavingLevel() {
    SetObjectActive(MenuPanel, false);
    SetSNSStatusLive("");
    // The exit animation belongs to the board and ends with it.
    if (PuzzleMaker* board = puzzleMaker.get()) board->StartRoutine(board->MovingDotsStartPositionForAnimationCo(false));
}

Routine UIManager::LoadNextPuzzleCo(float wait) { return LeaveLevelCo(wait, +1); }

Routine UIManager::LoadPreviousPuzzleCo(float wait) { return LeaveLevelCo(wait, -1); }

// Shared by both directions: starts the fades, waits for them, then loads the neighbouring level.
// A request made while interactions are ignored ends at the guards and loads nothing, as does a
// step back from the first level.
Routine UIManager::LeaveLevelCo(float wait, int step) {
    PuzzleMaker* board = puzzleMaker.get();
    if (ignorePlayerInteractions || !board) co_return;  // another leave is under way
    if (step < 0 && board->CurrentLevel <= PuzzleLoadManager::MinLevelId) co_return;
    // Worked out before the wait, so the target stays fixed whatever happens to the board
    // meanwhile.
    const int level = board->CurrentLevel + step;
    ignorePlayerInteractions = true;
    // The rate is the inverse of the wait: 0.5 seconds gives 2 per second, and the wait must be
    // above zero.
    board->SetMovingDotsTransparencyTarget(0, 1 / wait, false);
    SetPuzzleSolvedUIelementsTransparencyTarget(0, 1 / wait, false);
    if (Tutorial* tutorial = CurrentTutorial()) tutorial->SetTextsTransparent(wait);
    co_await Wait{wait};
    if (PuzzleLoadManager* loader = PuzzleLoadManager::Instance.get()) loader->LoadLevel(level);
}

Routine UIManager::TooEarlyToLoadNextLevelCo(float wait) {
    tooEarlyToLoadNextLevel = true;
    co_await Wait{wait};
    tooEarlyToLoadNextLevel = false;
}

// Input stays ignored for the quarter second between the board's reset and the reset of its dots'
// speed. The board is looked up again after the wait, since it may be gone by then.
Routine UIManager::ResetPuzzleCo() {
    ignorePlayerInteractions = true;
    if (PuzzleMaker* board = puzzleMaker.get()) board->ResetPuzzle(true);
    co_await Wait{0.25f};
    if (PuzzleMaker* board = puzzleMaker.get()) board->ResetMovingDotsSpeed();
    ignorePlayerInteractions = false;
}

}  // namespace qv
