// Colour matching while the player works, the victory test after each player move, and the wave
// that pulses the dots of a solved board row by row from the top.
#include "engine/object.h"
#include "game/board/model/match.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/screen/screen_view.h"

namespace qv {

void PuzzleMaker::MatchCell(int i, int j) {
    const BoardDot* moving = Live(movingDotsMatrix, i, j);
    BoardDot* square = Live(squareDotsMatrix, i, j);
    if (moving && square) square->dot->ColorMatch = board::CellMatches(ColorOf(square), ColorOf(moving));
}

void PuzzleMaker::UpdateDotsColorMatching() {
    movingDotsMatrix.ForEachCell([&](int i, int j) { MatchCell(i, j); });
}

// The board model's match rule, the one the solver and the services' replay use: every moving dot
// on a square dot of its own colour. The drawn colours follow from the colours in each skin.
bool PuzzleMaker::Solved(const DotGrid& moving) const {
    bool solved = true;
    moving.ForEachCell([&](int i, int j) {
        const BoardDot* dot = Live(moving, i, j);
        if (!solved || !dot) return;
        solved = board::CellMatches(ColorOf(Live(squareDotsMatrix, i, j)), ColorOf(dot));
    });
    return solved;
}

void PuzzleMaker::CheckForVictory() {
    if (!Solved(movingDotsMatrix)) return;
    ForgetKeptPlay();  // a solved level starts afresh when it is next played
    constexpr float kWait = 1.0f;
    if (BoardScreen* screen = BoardScreen::Current()) screen->PuzzleSolved(playerMovesNumber, kWait);
    StartRoutine(PuzzleSolved(kWait));
}

Routine PuzzleMaker::PuzzleSolved(float wait) {
    co_await Wait{wait / 3};
    const int dots = GetDotsNumber();
    if (dots == 0) co_return;
    const float timeBetweenEachDot = (2 * wait / 3) / static_cast<float>(dots);
    for (int j = squareDotsMatrix.height() - 1; j >= 0; --j) {
        for (int i = 0; i < squareDotsMatrix.width(); ++i) {
            BoardDot* square = Live(squareDotsMatrix, i, j);
            if (!square) continue;
            square->object->localScale = {0.3f, 0.3f, 0.3f};
            if (BoardDot* moving = Live(movingDotsMatrix, i, j)) moving->dot->SolvedAnimation = true;
            co_await Wait{timeBetweenEachDot};
        }
    }
}

}  // namespace qv
