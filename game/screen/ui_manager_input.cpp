// The screen's frame routine: one pending request, the keys (ui_manager_keys.cpp), then the touch
// point offered to the board and the buttons in a fixed priority order.
#include <algorithm>
#include <utility>

#include "engine/camera.h"
#include "engine/game_services.h"
#include "engine/world.h"
#include "game/board/model/cell.h"
#include "game/board/puzzle_maker.h"
#include "game/feedback/player_feedback.h"
#include "game/screen/menu_control.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

constexpr float kDimmed = 0.25f;
constexpr float kPatternFadeSpeed = 2;
constexpr float kWaitAfterSolvedTap = 1.0f;

// What a row needs of the screen besides a hit.
enum Needs : unsigned { kAlways = 0, kMenuClosed = 1, kUnsolved = 2 };

// Where a row looks for the touch.
struct TouchTarget {
    enum Kind { Square, Area, Anywhere } kind;
    ScreenButton button = ScreenButton::MenuPanel;  // for an Area
};
constexpr TouchTarget kSquare{TouchTarget::Square};
constexpr TouchTarget kAnywhere{TouchTarget::Anywhere};
constexpr TouchTarget On(ScreenButton button) { return {TouchTarget::Area, button}; }

}  // namespace

struct UIManager::RequestRow {
    bool Requests::*flag;
    void (UIManager::*carryOut)();
};

// The first request raised is the one carried out; the others wait for later frames.
const UIManager::RequestRow UIManager::kRequestRows[] = {
    {&Requests::leaderboardLogButtonPressed, &UIManager::SignInOrOut},       // sign in, or out when signed in
    {&Requests::openLeaderboardButtonPressed, &UIManager::OpenLeaderboard},  // the level's leaderboard, after a sign-in if need be
    {&Requests::colorsStyleButtonPressed, &UIManager::ChangeSkin},           // the next skin
    {&Requests::resetPuzzleButtonPressed, &UIManager::ResetPuzzle},          // the level back to its shuffled start
    {&Requests::undoButtonPressed, &UIManager::UndoLastMove},                // the last move taken back
    {&Requests::redoButtonPressed, &UIManager::RedoLastUndo},                // the last move undone made again
    {&Requests::hintButtonPressed, &UIManager::AskForHint},                  // the square to turn next
};

struct UIManager::TouchRow {
    TouchTarget target;
    unsigned needs;
    void (UIManager::*act)(const Touch&);
};

// The touch goes to the first row it hits, even when that row then does nothing with it.
// clang-format off
const UIManager::TouchRow UIManager::kTouchRows[] = {
    {kSquare,                                  kMenuClosed | kUnsolved, &UIManager::TouchSquare},         // between four dots: they turn
    {On(ScreenButton::PreviousPuzzleButton),   kMenuClosed | kUnsolved, &UIManager::TouchPreviousArrow},  // back a level
    {On(ScreenButton::NextPuzzleButton),       kMenuClosed,             &UIManager::TouchNextArrow},      // the next level; once solved, its leaderboard
    {On(ScreenButton::LeaderboardLogButton),   kAlways,                 &UIManager::TouchSignInButton},   // sign in or out
    {On(ScreenButton::LeaderboardShareButton), kAlways,                 &UIManager::TouchShareButton},    // the level's leaderboard
    {On(ScreenButton::ColorsStyleButton),      kAlways,                 &UIManager::TouchSkinButton},     // the next skin
    {On(ScreenButton::ResetPuzzleButton),      kAlways,                 &UIManager::TouchResetButton},    // start the level again
    {On(ScreenButton::HintButton),             kUnsolved,               &UIManager::TouchHintButton},     // the square to turn next
    {On(ScreenButton::MenuButton),             kUnsolved,               &UIManager::TouchMenuButton},     // open or close the menu
    {On(ScreenButton::UndoButton),             kMenuClosed | kUnsolved, &UIManager::TouchUndoButton},     // take back the last move
    {On(ScreenButton::RedoButton),             kMenuClosed | kUnsolved, &UIManager::TouchRedoButton},     // make the last undone move again
    {On(ScreenButton::HintControl),            kMenuClosed | kUnsolved, &UIManager::TouchHintButton},     // the square to turn next
    {On(ScreenButton::MenuPanel),              kAlways,                 &UIManager::TouchMenuPanel},      // the open menu between its buttons
    {kAnywhere,                                kAlways,                 &UIManager::TouchElsewhere},      // lead on when solved, close the menu, or see the pattern
};
// clang-format on

void UIManager::OnFrame() {
    Input& input = world().input();
    if (input.touchCount() > 0 || input.mouseHeld) keyboard.cursorShown = false;  // a touch takes over from the keyboard
    if (Page* page = pages.Top()) {
        page->TakeInput(input);
        // A touch still held when the page closes was the page's.
        if (page->KeepsHeldTouch()) touch.playerExitedMenuWithATap = true;
    } else {
        Dispatch();
    }
    ShowPlayControls();
    PlaceCursor();
}

void UIManager::ShowPlayControls() {
    const UIText* undo = Controls.UndoButtonText.get();
    for (const auto* control : {&Controls.RedoButtonText, &Controls.HintControlText})
        if (undo) SetRgb(*control, undo->color);  // the same kind of control as undo, in its colour
    const PuzzleMaker* board = level.puzzleMaker.get();
    if (!board || puzzleSolved) return;
    SetFadeTarget(Controls.RedoButtonText, board->moves.CanRedo() ? 1.0f : kDimmed);
    SetFadeTarget(Controls.HintControlText, 1);
}

void UIManager::Dispatch() {
    if (!level.puzzleMaker) return;
    if (level.ignorePlayerInteractions) return KeepKeysForTheBoard();
    CarryOutOneRequest();
    HandleKeys();
    FollowHint();
    Vec3 point;
    Vec2 onScreen;
    if (!ReadPointer(point, onScreen)) {
        HandleRelease();
        return;
    }
    if (touch.playerExitedMenuWithATap) return;
    OfferTouch({point.x, point.y, board::GridIndex(point.x), board::GridIndex(point.y),
                touch.PlayerWasNotTouchingScreen, MenuOpen(), onScreen, world().input().mouseHeld});
    touch.PlayerWasNotTouchingScreen = false;
}

void UIManager::CarryOutOneRequest() {
    for (const RequestRow& row : kRequestRows)
        if (std::exchange(requests.*row.flag, false)) return (this->*row.carryOut)();
}

void UIManager::EscapeKey() {
    if (MenuOpen())
        CloseMenu();
    else
        world().input().quitRequested = true;
}

bool UIManager::ReadPointer(Vec3& point, Vec2& screen) const {
    const Input& input = world().input();
    const Camera* camera = world().mainCamera();
    point = {};
    bool touching = false;
    if (input.touchCount() > 0) {
        screen = input.touches.front();
        touching = true;
    }
    if (input.mouseHeld) {
        screen = input.mousePosition;
        touching = true;
    }
    if (touching && camera) point = camera->ScreenToWorld({screen.x, screen.y, 0});
    return touching;
}

void UIManager::HandleRelease() {
    touch.playerExitedMenuWithATap = false;
    if (touch.MyLogViewPuzzlePatternCo) {
        StopRoutine(touch.MyLogViewPuzzlePatternCo);
        touch.MyLogViewPuzzlePatternCo = {};
        touch.logViewPuzzlePatternCoIsRunning = false;
    }
    touch.PlayerWasNotTouchingScreen = true;
    PuzzleMaker& board = *level.puzzleMaker;
    if (board.MovingDotsHidden) board.SetMovingDotsTransparencyTarget(1, kPatternFadeSpeed, true);
}

bool UIManager::Clickable(Vec2 screenPixel) {
    if (const Page* page = pages.Top()) return page->Clickable(screenPixel);  // a page takes every click
    return ClickableOnScreen(screenPixel);
}

void UIManager::TakeInputUnderMenu() { Dispatch(); }

bool UIManager::ClickableOnScreen(Vec2 screenPixel) {
    if (level.ignorePlayerInteractions || !level.puzzleMaker || touch.playerExitedMenuWithATap) return false;
    const Camera* camera = world().mainCamera();
    if (!camera) return false;
    const Vec3 point = camera->ScreenToWorld({screenPixel.x, screenPixel.y, 0});
    const Touch t{point.x, point.y, board::GridIndex(point.x), board::GridIndex(point.y), true, MenuOpen(), screenPixel, true};
    for (const TouchRow& row : kTouchRows) {
        if (!Hits(row, t)) continue;
        if (row.act == &UIManager::TouchMenuPanel) return menuControls.Holds(screenPixel);  // Levels, Settings
        return row.act != &UIManager::TouchElsewhere || puzzleSolved;
    }
    return false;
}

void UIManager::OfferTouch(const Touch& t) {
    for (const TouchRow& row : kTouchRows)
        if (Hits(row, t)) return (this->*row.act)(t);
}

bool UIManager::Hits(const TouchRow& row, const Touch& t) const {
    if ((row.needs & kMenuClosed) && t.menuOpen) return false;
    if ((row.needs & kUnsolved) && puzzleSolved) return false;
    switch (row.target.kind) {
        case TouchTarget::Square: return level.puzzleMaker->SquareCanRotate(t.i, t.j);
        case TouchTarget::Area: return Handler(row.target.button).IsPressed(t.x, t.y);
        case TouchTarget::Anywhere: return true;
    }
    return false;
}

// ----- the rows' actions

void UIManager::TouchSquare(const Touch& t) {
    if (t.mouse) return ClickSquare(t);
    if (t.fresh && !level.puzzleMaker->PlayerCanMove()) GiveFeedback(world(), SoundCue::Refused);  // the dots still move
    PuzzleMaker& board = BeforePlay();
    board.RotateSquare(t.i, t.j, true, false);
    AfterPlay(board);
}

// A click turns once, as Space does at the cursor: while the dots still travel it waits for them,
// and a button held down, or dragged onto the board, turns nothing more.
void UIManager::ClickSquare(const Touch& t) {
    if (t.fresh) WaitForTurn({t.i, t.j});
}

// A move of the player's, a turn or a redo: the arrows dim, so that leaving the level now takes
// a second press, and undo lights up.
PuzzleMaker& UIManager::BeforePlay() {
    PuzzleMaker& board = *level.puzzleMaker;
    if (board.MovingDotsHidden) board.SetMovingDotsTransparencyTarget(1, kPatternFadeSpeed, true);
    SetFadeTarget(Controls.PreviousPuzzleButton, kDimmed);
    SetFadeTarget(Controls.NextPuzzleButton, kDimmed);
    return board;
}

// After the turn, so that a first move lasting one frame lights undo too; a winning turn has
// already faded it out with the other controls.
void UIManager::AfterPlay(const PuzzleMaker& board) {
    if (!puzzleSolved) SetFadeTarget(Controls.UndoButtonText, board.playerMovesNumber != 0 ? 1.0f : kDimmed);
}

// A held button does not run through the levels as a held finger does: a click is one change.
void UIManager::TouchPreviousArrow(const Touch& t) {
    if (!t.mouse || t.fresh) TouchArrow(false);
}

void UIManager::TouchNextArrow(const Touch& t) {
    if (t.mouse && !t.fresh) return;
    if (!puzzleSolved)
        TouchArrow(true);
    else if (!Handler(ScreenButton::NextPuzzleButton).IsPressedTooEarly() &&
             AlphaOf(SolvedScreen.PuzzleSolvedLeaderboardLogo) != 0)
        requests.openLeaderboardButtonPressed = true;
}

// The press time is stamped before the fresh test, so a held finger still keeps it current.
void UIManager::TouchSignInButton(const Touch& t) {
    if (!Handler(ScreenButton::LeaderboardLogButton).IsPressedTooEarly() && t.fresh)
        requests.leaderboardLogButtonPressed = true;
}

void UIManager::TouchShareButton(const Touch& t) {
    if (Handler(ScreenButton::LeaderboardShareButton).IsPressedTooEarly() || !t.fresh) return;
    if (!SignedIn())
        SetSNSStatusLive(Services() ? Services()->SignInRequest() : "Please log in to " + ServicesName());
    else if (level.leaderboard.empty())
        SetSNSStatusLive("No leaderboard");
    else
        requests.openLeaderboardButtonPressed = true;
}

void UIManager::TouchSkinButton(const Touch& t) {
    if (t.fresh) requests.colorsStyleButtonPressed = true;
}

void UIManager::TouchResetButton(const Touch& t) {
    if (t.fresh) requests.resetPuzzleButtonPressed = true;
}

void UIManager::TouchHintButton(const Touch& t) {
    if (t.fresh) requests.hintButtonPressed = true;
}

void UIManager::TouchMenuButton(const Touch& t) {
    if (AlphaOf(Controls.MenuButton) != 1) {
        SetFadeTarget(Controls.MenuButton, 1);  // a dimmed menu button only brightens
        return;
    }
    if (t.fresh) SetObjectActive(Menu.MenuPanel, !MenuOpen());
}

// Answers any move left to undo, also while the glyph is still brightening after the first.
void UIManager::TouchUndoButton(const Touch& t) {
    if (!t.fresh) return;
    if (level.puzzleMaker->moves.CanUndo())
        requests.undoButtonPressed = true;
    else
        GiveFeedback(world(), SoundCue::Refused);
}

// Swallowed, the menu staying open, unless a fresh press lands on one of the panel's own controls.
void UIManager::TouchRedoButton(const Touch& t) {
    if (!t.fresh) return;
    if (level.puzzleMaker->moves.CanRedo())
        requests.redoButtonPressed = true;
    else
        GiveFeedback(world(), SoundCue::Refused);
}

void UIManager::TouchMenuPanel(const Touch& t) {
    if (t.fresh) menuControls.Press(t.screen);
}

void UIManager::TouchElsewhere(const Touch& t) {
    PuzzleMaker& board = *level.puzzleMaker;
    if (puzzleSolved) {
        // Only a new tap leads on: a finger held since the winning turn stays on the solved screen,
        // and the tap that leads on does nothing more, on this level or the next, until it is lifted.
        if (level.tooEarlyToLoadNextLevel || !t.fresh) return;
        LoadNextPuzzle(kWaitAfterSolvedTap);
        touch.playerExitedMenuWithATap = true;
    } else if (t.menuOpen) {
        CloseMenu();
        touch.playerExitedMenuWithATap = true;
    } else if (!board.MovingDotsHidden) {
        // The pattern view: the moving dots fade out while the touch is held.
        board.SetMovingDotsTransparencyTarget(0, kPatternFadeSpeed, true);
        if (!touch.logViewPuzzlePatternCoIsRunning) touch.MyLogViewPuzzlePatternCo = StartRoutine(LogViewPuzzlePatternCo());
    }
}

void UIManager::TouchArrow(bool next) {
    const Ref<UIText>& arrow = next ? Controls.NextPuzzleButton : Controls.PreviousPuzzleButton;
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

// A finger held on an arrow changes levels faster and faster.
float UIManager::LevelChangeWait() {
    if (world().clock().time() - level.puzzleMaker->StartTime < 0.1f)
        ++pace.numberOfPuzzlesSkippedInARow;
    else
        pace.numberOfPuzzlesSkippedInARow = 0;
    return std::max(pace.minLoadTime, pace.timeToChangeLevel / static_cast<float>(pace.numberOfPuzzlesSkippedInARow + 1));
}

// A touch still held when the menu closes was the menu's: it does nothing more until it is lifted.
// With the menu closed already (H on the play screen) a touch of the same frame is the board's.
void UIManager::CloseMenu() {
    if (MenuOpen()) touch.playerExitedMenuWithATap = true;
    SetObjectActive(Menu.MenuPanel, false);
    SetSNSStatusLive("");
}

Routine UIManager::LogViewPuzzlePatternCo() {
    touch.logViewPuzzlePatternCoIsRunning = true;
    co_await Wait{0.5f};
    touch.logViewPuzzlePatternCoIsRunning = false;
}

// ----- the requests

void UIManager::SignInOrOut() {
    if (SignedIn())
        Logout();
    else
        StartLogin(false);
}

void UIManager::OpenLeaderboard() {
    if (SignedIn())
        Services()->ShowLeaderboard(level.leaderboard);
    else
        StartLogin(true);
}

void UIManager::ResetPuzzle() {
    touch.playerExitedMenuWithATap = true;  // the touch still held does nothing more
    StartRoutine(ResetPuzzleCo());
    SetFadeTarget(Controls.UndoButtonText, kDimmed);
    CloseMenu();
}

void UIManager::UndoLastMove() {
    PuzzleMaker* board = level.puzzleMaker.get();
    if (!board) return;
    board->UndoMove();  // nothing left to undo, or dots still travelling: the request is dropped
    if (board->playerMovesNumber == 0) SetFadeTarget(Controls.UndoButtonText, kDimmed);
}

}  // namespace qv
