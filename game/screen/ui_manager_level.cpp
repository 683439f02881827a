// A level on the screen: its texts when its board starts, the solved screen when it is solved, and
// leaving it for the previous or the next one, the wait after a solve, and the reset.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_services.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/daily/daily_rule.h"
#include "game/dots/game_colors.h"
#include "game/effects/background_flash.h"
#include "game/feedback/player_feedback.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/level_records.h"
#include "game/progress/puzzle_load_manager.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

// Alpha the undo button's text fades to while a fresh board has no move to take back.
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

// A level file's way, its squares as flat column and row pairs.
std::vector<board::Cell> SquaresOf(const std::vector<int>& pairs) {
    std::vector<board::Cell> squares;
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) squares.push_back({pairs[k], pairs[k + 1]});
    return squares;
}

void ShowButton(const Ref<UIText>& button, bool offered) {
    SetObjectActive(button, offered);
    SetFadeTarget(button, 1);
}

}  // namespace

// One storage key per level: the common prefix with the level's own id after it, not the number
// shown in the title. Changing the form would orphan the bests already stored.
std::string UIManager::BestScoreKeyOf(int levelIndex) { return WithNumber(GameStatusStorage::BestScoreKey, levelIndex); }

void UIManager::SetBackgroundTarget(const Color& color) const {
    const Camera* camera = world().mainCamera();
    if (auto* flash = camera ? camera->object().GetComponent<BackgroundFlash>() : nullptr) flash->TargetColor = color;
}

Tutorial* UIManager::CurrentTutorial() const {
    return level.puzzleMaker ? level.puzzleMaker->object().GetComponent<Tutorial>() : nullptr;
}

void UIManager::UpdatePuzzleInfo(PuzzleMaker& puzzle) {
    puzzleSolved = false;
    for (const auto* control : {&Controls.UndoButton, &Controls.RedoButton, &Controls.HintControl})
        SetObjectActive(*control, true);
    SetFadeTarget(Controls.UndoButtonText, kDimmed);  // nothing to undo yet
    SetBackgroundTarget(GameColors::GetMainBackgroundColor());
    SetObjectActive(Menu.MenuPanel, false);
    SetSNSStatusLive("");
    level.puzzleMaker = &puzzle;
    level.ignorePlayerInteractions = false;
    level.resetting = false;
    level.arriving = true;
    level.leaderboard = puzzle.leaderboard;
    level.currentLevel = GameStatusStorage::getInt(GameStatusStorage::LastPlayedPuzzleKey);
    level.currentLevelDisplayed = level.currentLevel + 1 - PuzzleLoadManager::MinLevelId;
    level.daily = PuzzleLoadManager::IsDaily(puzzle.object()) ? daily::DateOfLeaderboard(puzzle.leaderboard) : std::nullopt;
    if (level.daily) {
        NameDailyBoard(puzzle);
        ShowText(LevelTexts.PuzzleTitle, "Daily");
    } else {
        if (GameServicesClient* services = Services(); services && !level.leaderboard.empty())
            services->NameLeaderboard(level.leaderboard, WithNumber("Level ", level.currentLevelDisplayed));
        ShowText(LevelTexts.PuzzleTitle, WithNumber("#", level.currentLevelDisplayed));
    }
    ShowText(LevelTexts.PuzzleDescription, std::to_string(puzzle.GetDotsNumber()) + " dots - " +
                                               std::to_string(puzzle.GetColorsNumber()) + " colors");
    ShowText(LevelTexts.CurrentMovesText, "Moves: 0");
    level.par = puzzle.par;
    level.parProved = puzzle.parProved;
    // Taken now: once solved, the board's dots are hidden and its print no longer the start's.
    level.startPrint = puzzle.StartPrint();
    level.bestScore = LoadedBest(puzzle);
    ShowText(LevelTexts.BestScoreText, BestAndParText());
    hint.Forget();
    hint.KnowWay(SquaresOf(puzzle.solution));
    SetAlpha(HintText, 0);
    if (level.bestScore != 0) AddBestScoreToLeaderboard();
    // From the day's puzzle the next arrow leads back to the level, and there is none before it.
    ShowButton(Controls.PreviousPuzzleButton, !level.daily && level.currentLevel > PuzzleLoadManager::MinLevelId);
    ShowButton(Controls.NextPuzzleButton,
               level.daily || GameStatusStorage::getInt(GameStatusStorage::LastFinishedPuzzleKey) >= level.currentLevel);

    const bool signedIn = SignedIn();
    ShowSignInPicture(signedIn);
    const float shareAlpha = signedIn ? 1.0f : LogosTransparencyWhenLoggedOut;
    SetAlpha(Menu.LeaderboardShareLogo, shareAlpha);
    SetFadeTarget(Menu.LeaderboardShareLogo, shareAlpha);

    ShowButton(Controls.MenuButton, true);
    UpdateButtonCorners();
}

void UIManager::ShowMoves(int playerMovesNumber) {
    if (UIText* text = LevelTexts.CurrentMovesText.get()) text->text = "Moves: " + std::to_string(playerMovesNumber);
    // A resumed level comes back with moves to undo.
    if (!puzzleSolved) SetFadeTarget(Controls.UndoButtonText, playerMovesNumber != 0 ? 1.0f : kDimmed);
}

std::string UIManager::BestAndParText() const {
    std::string text = level.bestScore != 0 ? WithNumber("Best: ", level.bestScore) : "Best: -";
    if (level.par > 0) text += WithNumber(level.parProved ? "   Par: " : "   Best known: ", level.par);
    return text;
}

// How the solve compares with the level's par; a solve that took hints is only said to be one.
std::string UIManager::ParWording(int playerMovesNumber, bool hinted) const {
    if (hinted) return "Solved with a hint";
    if (level.par <= 0 || playerMovesNumber <= 0) return "";
    if (!level.parProved) return BestKnownWording(playerMovesNumber);
    if (playerMovesNumber == level.par) return "Perfect! Right on par";
    if (playerMovesNumber < level.par) return WithNumber("Under par! Par was ", level.par);
    // As a golfer says it: the moves taken, then how far over; the par itself is on the best's line.
    return WithNumber("", playerMovesNumber) + WithNumber(" moves, ", playerMovesNumber - level.par) + " over par";
}

// A par the solver could not prove is only the best way known: never called par to the player.
std::string UIManager::BestKnownWording(int playerMovesNumber) const {
    if (playerMovesNumber == level.par) return "Right on the best known";
    if (playerMovesNumber < level.par) return WithNumber("Beat the best known of ", level.par) + "!";
    return WithNumber("", playerMovesNumber) + WithNumber(" moves, ", playerMovesNumber - level.par) +
           " over the best known";
}

void UIManager::PuzzleSolved(int playerMovesNumber, float wait) {
    puzzleSolved = true;
    StartRoutine(TooEarlyToLoadNextLevelCo(wait));
    const int previous = level.bestScore;
    // A solve with hints is no score: it records no best and goes to no leaderboard.
    const bool hinted = hint.used() || (level.puzzleMaker && level.puzzleMaker->hintTaken);
    // A solve with no net moves (moves all undone on a level that starts solved) records nothing:
    // a best of 0 reads as no best, and would wipe the one stored.
    if (!hinted && playerMovesNumber > 0 && (playerMovesNumber < previous || previous == 0)) {
        level.bestScore = playerMovesNumber;
        RecordBest(playerMovesNumber);
        if (LevelTexts.BestScoreText) LevelTexts.BestScoreText->text = BestAndParText();
        KeepBestSolution();
        AddBestScoreToLeaderboard();
    }
    if (UIText* par = SolvedScreen.PuzzleSolvedParText.get()) par->text = ParWording(playerMovesNumber, hinted);
    SetFade(HintText, 0, 4);
    if (!level.daily && level.currentLevel > GameStatusStorage::getInt(GameStatusStorage::LastFinishedPuzzleKey))
        GameStatusStorage::SetInt(GameStatusStorage::LastFinishedPuzzleKey, level.currentLevel);
    const bool newBest = !hinted && playerMovesNumber > 0 && previous > playerMovesNumber;
    GiveFeedback(world(), newBest ? SoundCue::NewBest : SoundCue::Solved);
    StartRoutine(ShowPuzzleSolvedUI(wait, newBest));
    SetBackgroundTarget(GameColors::GetPuzzleSolvedBackgroundFlashColor());
    if (Tutorial* tutorial = CurrentTutorial()) tutorial->SetTextsTransparent(0.5f);
    for (const auto* control : {&Controls.PreviousPuzzleButton, &Controls.NextPuzzleButton, &Controls.MenuButton,
                                &Controls.UndoButtonText, &Controls.RedoButtonText, &Controls.HintControlText})
        SetFadeTarget(*control, 0);
}

Routine UIManager::ShowPuzzleSolvedUI(float wait, bool newBest) {
    co_await Wait{wait};
    SetPuzzleSolvedUIelementsTransparencyTarget(1, 0.5f, newBest);
}

// Target 1 brings the solved screen in and 0 takes it away. The new-best text and arrow come in
// only for a new best but are sent out regardless, as the leaving level does not know whether they
// were shown.
void UIManager::SetPuzzleSolvedUIelementsTransparencyTarget(float target, float speed, bool newBest) {
    if (target == 0 || newBest) {
        SetFade(SolvedScreen.PuzzleSolvedNewBestText, target, speed);
        SetFade(SolvedScreen.PuzzleSolvedNewBestArrow, target, speed);
    }
    SetFade(SolvedScreen.PuzzleSolvedParText, target, speed);
    if (target == 1 && !level.leaderboard.empty()) {
        SetFade(SolvedScreen.PuzzleSolvedLeaderboardLogo, 1, speed);
        // Invisible but active, so that a touch in its area opens the leaderboard.
        SetAlpha(Controls.NextPuzzleButton, 0);
        SetObjectActive(Controls.NextPuzzleButton, true);
    } else if (target == 0) {
        SetFade(SolvedScreen.PuzzleSolvedLeaderboardLogo, 0, speed);
    }
    // The tap prompt comes in at its own speed of 1, pulsing, whatever speed the rest uses; on the
    // way out it stops pulsing and keeps pace with the others.
    if (auto* tap = FadeOf(SolvedScreen.TapToContinue)) {
        tap->pulse = target != 0;
        tap->target = target == 0 ? 0.0f : 1.0f;
        tap->speed = target == 0 ? speed : 1.0f;
    }
}

void UIManager::LoadNextPuzzle(float wait) {
    StartLeavingLevel();
    StartRoutine(LoadNextPuzzleCo(wait));
}

void UIManager::LoadPreviousPuzzle(float wait) {
    StartLeavingLevel();
    StartRoutine(LoadPreviousPuzzleCo(wait));
}

// The level on screen leaves as it does for an arrow; picking it again only closes the menu.
void UIManager::LoadPuzzle(int destination) {
    const PuzzleMaker* board = level.puzzleMaker.get();
    if (!board || level.ignorePlayerInteractions) return;
    if (destination == board->CurrentLevel && !level.daily) return CloseMenu();
    StartLeavingLevel();
    StartRoutine(LeaveLevelCo(pace.timeToChangeLevel, destination - board->CurrentLevel, destination));
}

void UIManager::StartLeavingLevel() {
    SetObjectActive(Menu.MenuPanel, false);
    SetSNSStatusLive("");
    // The exit animation belongs to the board and ends with it.
    if (PuzzleMaker* board = level.puzzleMaker.get()) board->StartRoutine(board->MovingDotsStartPositionForAnimationCo(false));
}

Routine UIManager::LoadNextPuzzleCo(float wait) { return LeaveLevelCo(wait, +1); }

Routine UIManager::LoadPreviousPuzzleCo(float wait) { return LeaveLevelCo(wait, -1); }

Routine UIManager::LeaveLevelCo(float wait, int step, std::optional<int> to) {
    PuzzleMaker* board = level.puzzleMaker.get();
    if (level.ignorePlayerInteractions || !board) co_return;  // another leave is under way
    if (step < 0 && board->CurrentLevel <= PuzzleLoadManager::MinLevelId) co_return;
    // The arrows lead off the day's puzzle back to the level it was opened from.
    const int destination = to ? *to : level.daily ? board->CurrentLevel : board->CurrentLevel + step;
    level.ignorePlayerInteractions = true;
    board->SetMovingDotsTransparencyTarget(0, 1 / wait, false);
    SetPuzzleSolvedUIelementsTransparencyTarget(0, 1 / wait, false);
    if (Tutorial* tutorial = CurrentTutorial()) tutorial->SetTextsTransparent(wait);
    co_await Wait{wait};
    if (PuzzleLoadManager* loader = PuzzleLoadManager::Instance.get()) loader->LoadLevel(destination);
}

Routine UIManager::TooEarlyToLoadNextLevelCo(float wait) {
    level.tooEarlyToLoadNextLevel = true;
    co_await Wait{wait};
    level.tooEarlyToLoadNextLevel = false;
}

Routine UIManager::ResetPuzzleCo() {
    level.ignorePlayerInteractions = true;
    level.resetting = true;
    if (PuzzleMaker* board = level.puzzleMaker.get()) board->ResetPuzzle(true);
    co_await Wait{0.25f};
    if (PuzzleMaker* board = level.puzzleMaker.get()) board->ResetMovingDotsSpeed();
    level.resetting = false;
    level.ignorePlayerInteractions = false;
}

}  // namespace qv
