// Keyboard play: the keys of a frame in the order they went down, each through the first row of
// kKeyRows that takes it, and the cursor they move over the board. A key does what the touch
// control it stands for would do at that moment, so the screen's rules stay those of the touch.
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/game_colors.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

// When a row takes its key.
enum class When {
    Always,
    Playing,   // the board takes moves: the level unsolved and the menu closed
    Board,     // as Playing, and also while the reset glides: the board's own keys wait for the dots
    Unsolved,  // the menu may be open
    Solved,
};
enum class Shift { Either, Without, With };

// Turns, undos and redos asked for while the dots travel wait for them, this many at most: a
// player tapping a key fast gets every press, one holding it down does not queue a minute of them.
constexpr std::size_t kMostWaiting = 4;

bool Shown(const Ref<UIText>& element) { return element && element->object().activeInHierarchy(); }

}  // namespace

struct UIManager::KeyRow {
    Key key;
    Shift shift;
    When when;
    bool atCursor;  // aims at the cursor: the press that first shows the cursor does only that
    void (UIManager::*act)();
};

// clang-format off
const UIManager::KeyRow UIManager::kKeyRows[] = {
    {Key::Escape,    Shift::Either,  When::Always,   false, &UIManager::EscapeKey},        // close the menu, else quit
    {Key::Left,      Shift::Either,  When::Board,    true,  &UIManager::CursorLeft},       // the cursor to the next square that turns
    {Key::Right,     Shift::Either,  When::Board,    true,  &UIManager::CursorRight},
    {Key::Up,        Shift::Either,  When::Board,    true,  &UIManager::CursorUp},
    {Key::Down,      Shift::Either,  When::Board,    true,  &UIManager::CursorDown},
    {Key::Space,     Shift::Either,  When::Board,    true,  &UIManager::TurnAtCursor},     // turn the square under the cursor
    {Key::Enter,     Shift::Either,  When::Board,    true,  &UIManager::TurnAtCursor},
    {Key::Space,     Shift::Either,  When::Solved,   false, &UIManager::LeadOnKey},        // on from a solved level, as a tap
    {Key::Enter,     Shift::Either,  When::Solved,   false, &UIManager::LeadOnKey},
    {Key::N,         Shift::Either,  When::Solved,   false, &UIManager::LeadOnKey},
    {Key::Z,         Shift::With,    When::Board,    false, &UIManager::RedoKey},          // make the last undone move again
    {Key::Y,         Shift::Either,  When::Board,    false, &UIManager::RedoKey},
    {Key::Z,         Shift::Without, When::Board,    false, &UIManager::UndoKey},          // take back the last move
    {Key::Backspace, Shift::Either,  When::Board,    false, &UIManager::UndoKey},
    {Key::R,         Shift::Either,  When::Unsolved, false, &UIManager::ResetKey},         // start the level again
    {Key::N,         Shift::Either,  When::Playing,  false, &UIManager::NextLevelKey},     // as a tap on an arrow
    {Key::P,         Shift::Either,  When::Playing,  false, &UIManager::PreviousLevelKey},
    {Key::M,         Shift::Either,  When::Unsolved, false, &UIManager::MenuKey},          // open or close the menu
    {Key::H,         Shift::Either,  When::Unsolved, false, &UIManager::AskForHint},       // ring the square to turn next
};
// clang-format on

void UIManager::HandleKeys() {
    CarryOutWaitingKey();
    for (const KeyPress press : world().input().keysDown) {
        if (level.ignorePlayerInteractions) return;  // a key before it left the level: the rest were meant for it
        HandleKey(press, false);
    }
}

// While the reset glides the screen takes no input, but a turn, undo or redo pressed then waits for
// the dots as it does while they travel after a move.
void UIManager::KeepKeysForTheBoard() {
    if (!level.resetting) return;
    for (const KeyPress press : world().input().keysDown) HandleKey(press, true);
}

void UIManager::HandleKey(KeyPress press, bool boardOnly) {
    // Escape is the phone's back key too, and a hint rings a square of its own: neither brings
    // the cursor up.
    const bool showsCursor = press.key != Key::Escape && press.key != Key::H;
    const bool reveals = showsCursor && !keyboard.cursorShown;
    for (const KeyRow& row : kKeyRows) {
        if (!KeyRowApplies(row, press)) continue;
        if (boardOnly && row.when != When::Board) return;
        if (showsCursor) keyboard.cursorShown = true;
        if (!(reveals && row.atCursor)) (this->*row.act)();
        return;
    }
    if (showsCursor && !boardOnly) keyboard.cursorShown = true;
}

bool UIManager::KeyRowApplies(const KeyRow& row, KeyPress press) const {
    if (row.key != press.key) return false;
    if ((row.shift == Shift::With && !press.shift) || (row.shift == Shift::Without && press.shift)) return false;
    switch (row.when) {
        case When::Always: return true;
        case When::Playing:
        case When::Board: return !puzzleSolved && !MenuOpen();
        case When::Unsolved: return !puzzleSolved;
        case When::Solved: return puzzleSolved;
    }
    return false;
}

// ----- the cursor

// Where the cursor stands on this board, placed on it first if need be: where it stood when that
// square turns here too, else the nearest that does (a new level, a board of another shape), else
// the middle of the board. None on a board where nothing turns.
std::optional<board::Cell> UIManager::CursorSquare() {
    const PuzzleMaker& board = *level.puzzleMaker;
    auto turns = [&board](board::Cell c) { return board.SquareCanRotate(c.i, c.j); };
    std::optional<board::Cell>& at = keyboard.cursorAt;
    if (at && !turns(*at)) at = NearestSquare(board.Width, board.Height, 2 * at->i, 2 * at->j, turns);
    if (!at) at = FirstSquare(board.Width, board.Height, turns);
    return at;
}

// Shown while the board takes moves and the keyboard plays; hidden on the solved screen, under
// the menu or a page, and while a level comes or goes. The waiting keys and clicks are dropped
// when play stops, except while the reset glides: those wait for the dots.
void UIManager::PlaceCursor() {
    const bool inPlay = level.puzzleMaker && (!level.ignorePlayerInteractions || level.resetting) && !puzzleSolved &&
                        !MenuOpen() && !pages.Top();
    // Clicks wait in the same line as keys, with the cursor hidden.
    if (!inPlay) keyboard.waiting.clear();
    if (level.arriving && level.puzzleMaker && level.puzzleMaker->PlayerCanMove()) level.arriving = false;
    const std::optional<board::Cell> square =
        inPlay && keyboard.cursorShown && !level.arriving ? CursorSquare() : std::nullopt;
    if (!square) {
        keyboard.outline.Hide();
        return;
    }
    keyboard.outline.Show(world(), *square,
                          CursorOutline::ColorOn(GameColors::GetMainBackgroundColor(), GameColors::GetTextColor()));
}

void UIManager::MoveCursor(CursorStep step) {
    const std::optional<board::Cell> from = CursorSquare();
    if (!from) return;
    const PuzzleMaker& board = *level.puzzleMaker;
    keyboard.cursorAt = StepSquare(board.Width, board.Height, *from, step,
                                   [&board](board::Cell c) { return board.SquareCanRotate(c.i, c.j); });
}

void UIManager::CursorLeft() { MoveCursor(CursorStep::Left); }
void UIManager::CursorRight() { MoveCursor(CursorStep::Right); }
void UIManager::CursorUp() { MoveCursor(CursorStep::Up); }
void UIManager::CursorDown() { MoveCursor(CursorStep::Down); }

// ----- the board's keys: carried out now when the dots rest, else as soon as they do

void UIManager::TurnAtCursor() {
    if (const std::optional<board::Cell> square = CursorSquare()) return WaitForTurn(*square);
    CarryOutWaitingKey();
}

void UIManager::WaitForTurn(board::Cell square) {
    if (keyboard.waiting.size() < kMostWaiting) keyboard.waiting.push_back({BoardKey::Turn, square});
    CarryOutWaitingKey();
}

void UIManager::UndoKey() { WaitFor(BoardKey::Undo); }
void UIManager::RedoKey() { WaitFor(BoardKey::Redo); }

void UIManager::WaitFor(BoardKey action) {
    if (keyboard.waiting.size() < kMostWaiting) keyboard.waiting.push_back({action, {}});
    CarryOutWaitingKey();
}

void UIManager::CarryOutWaitingKey() {
    PuzzleMaker& board = *level.puzzleMaker;
    if (keyboard.waiting.empty() || !board.PlayerCanMove()) return;
    const WaitingKey next = keyboard.waiting.front();
    keyboard.waiting.erase(keyboard.waiting.begin());
    switch (next.action) {
        case BoardKey::Turn: return TouchSquare({0, 0, next.square.i, next.square.j, true, false, {}});
        case BoardKey::Undo: return UndoLastMove();
        case BoardKey::Redo: return RedoLastUndo();
    }
}

void UIManager::RedoLastUndo() {
    if (!level.puzzleMaker->moves.CanRedo()) return;
    PuzzleMaker& board = BeforePlay();
    board.RedoMove();
    AfterPlay(board);
}

// ----- the screen's keys

void UIManager::ResetKey() {
    keyboard.waiting.clear();  // they were meant for the board as it stands
    requests.resetPuzzleButtonPressed = true;
}

void UIManager::NextLevelKey() {
    if (Shown(Controls.NextPuzzleButton)) TouchArrow(true);
}

void UIManager::PreviousLevelKey() {
    if (Shown(Controls.PreviousPuzzleButton)) TouchArrow(false);
}

void UIManager::MenuKey() {
    if (Shown(Controls.MenuButton)) TouchMenuButton({0, 0, 0, 0, true, MenuOpen(), {}});
}

void UIManager::LeadOnKey() { TouchElsewhere({0, 0, 0, 0, true, false, {}}); }

}  // namespace qv
