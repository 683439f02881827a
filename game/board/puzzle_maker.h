// The board of one level: its dots in four grids, turning squares, colour matching and victory, the
// seeded shuffle and the reset, the entry and exit animations, and authoring in the editor.
//
// The methods are spread over files by concern: set-up and counts (puzzle_maker.cpp), turning
// squares (rotation.cpp), matching and the solved wave (victory.cpp), shuffle, reset and seed
// search (seeded_start.cpp), animations, fades and recolouring (animations.cpp) and edit-mode
// authoring (authoring.cpp).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/board/board_dot.h"
#include "game/board/model/move_history.h"
#include "game/board/model/seed_search.h"

namespace qv {

class Dot;
struct KeptPlay;

class PuzzleMaker : public ComponentOf<PuzzleMaker> {
public:
    // ----- the level's settings, stored with the level
    int Width = 4;
    int Height = 4;
    Ref<Dot> MovingDot;  // templates the editor copies; not read in play
    Ref<Dot> SquareDot;
    int RandomSeed = 0;
    std::string leaderboard;
    bool findSeed = false;
    std::vector<Ref<Dot>> dotsMustHaveDiffColorAfterShuffle;
    int generatePuzzleColorNumber = 0;
    // The fewest moves from the level's start (0: not known), and whether the solver proved it
    // fewest or it is only the shortest it found.
    int par = 0;
    bool parProved = false;
    // Par's own way, the squares it turns as column and row pairs (i0, j0, i1, j1, ...), empty when
    // not known; and the name of the chapter the level opens, empty for none.
    std::vector<int> solution;
    std::string chapter;

private:
    // ----- grids, rebuilt as a whole; they refer to dots of the level scene, never own them
    int old_Width = 0;
    int old_Height = 0;
    DotGrid movingDotsMatrix;
    DotGrid movingDotsMatrixInit_Save;      // the solved arrangement, as the level places it
    DotGrid movingDotsMatrixShuffled_Save;  // right after the creation-time shuffle
    DotGrid squareDotsMatrix;

public:
    // ----- state, written only by the board; the screen reads it
    bool MovingDotsHidden = false;
    float StartTime = 0;
    int CurrentLevel = 0;
    int playerMovesNumber = 0;
    board::MoveHistory moves;  // the square of each move not undone, and of each undone since
    bool hintTaken = false;    // a hint has shown on this play, in this run or one it resumes

    // Settings only: the grids and the state are rebuilt when the level starts.
    template <class V>
    void VisitFields(V& visit) {
        visit("Width", Width);
        visit("Height", Height);
        visit("MovingDot", MovingDot);
        visit("SquareDot", SquareDot);
        visit("RandomSeed", RandomSeed);
        visit("leaderboard", leaderboard);
        visit("findSeed", findSeed);
        visit("dotsMustHaveDiffColorAfterShuffle", dotsMustHaveDiffColorAfterShuffle);
        visit("generatePuzzleColorNumber", generatePuzzleColorNumber);
        visit("par", par);
        visit("parProved", parProved);
        visit("solution", solution);
        visit("chapter", chapter);
    }

    // ----- lifecycle
    void OnCreate() override;
#ifndef QUORVEL_PLAYER_ONLY
    void OnEditorFrame() override;
#endif

    // ----- counts shown by the screen
    int GetDotsNumber() const;
    int GetColorsNumber() const;

    // ----- turning squares
    bool SquareCanRotate(int i, int j) const;
    bool PlayerCanMove() const;
    void RotateSquare(int i, int j, bool playerMove, bool undo);
    // The player's undo of the last move and redo of the last undone one; each does nothing while
    // a dot travels or when there is nothing to take back or make again.
    void UndoMove();
    void RedoMove();

    // ----- matching and victory
    void UpdateDotsColorMatching();
    void CheckForVictory();
    Routine PuzzleSolved(float wait);

    // ----- the level in play, kept in the store at every change and resumed when the board starts
    std::string StartPrint() const;  // the start's size and colours, cell by cell
    int PlayLevel() const;
    void KeepPlay() const;
    void ForgetKeptPlay() const;

    // ----- shuffle and reset
    void ShufflePuzzle(int seed);
    void ResetPuzzle(bool shuffle);
    void ResetMovingDotsSpeed();

    // ----- the seed search, on a copy of the grid: the board itself is neither shuffled nor placed
    // The moving dots' colours of a start, cell by cell; none for a hole.
    using ColorGrid = board::Grid<std::optional<DotColor>>;
    using StartTest = std::function<bool(const ColorGrid& moving)>;
    // The first seed from `first` to `last` whose start leaves every listed dot's cell unmatched (a
    // moving dot counting where the shuffle takes it, a square dot at its own cell) and, when given,
    // passes `accept` too.
    std::optional<int> FirstSeed(int first, int last, const StartTest& accept = {});

    // ----- animations, fades and colours
    void MovingDotsStartPositionForAnimation(bool fromBottom);
    Routine MovingDotsStartPositionForAnimationCo(bool fromBottom);
    Routine ChangePuzzleMovingDotsTargetPosition(Ref<Dot> dot, float distance);
    void SetMovingDotsTransparencyTarget(float target, float speed, bool movingDotsOnly);
    void UpdateColors();

    // ----- authoring in the editor
    void GeneratePuzzle();
    void FillPuzzleColors();

    // ----- reading the grids; null for a hole, a cell outside the grid or a destroyed dot
    Dot* MovingDotAt(int i, int j) const { return DotOf(movingDotsMatrix, i, j); }
    Dot* SquareDotAt(int i, int j) const { return DotOf(squareDotsMatrix, i, j); }
    Dot* InitialDotAt(int i, int j) const { return DotOf(movingDotsMatrixInit_Save, i, j); }
    Dot* ShuffledDotAt(int i, int j) const { return DotOf(movingDotsMatrixShuffled_Save, i, j); }
    int GridWidth() const { return movingDotsMatrix.width(); }
    int GridHeight() const { return movingDotsMatrix.height(); }

    // Seeds the search tries, from RandomSeed up to this one.
    static constexpr int kLastSeed = board::kLastSeed;

private:
    // Set-up (puzzle_maker.cpp).
    void CreateGrids();
    void ScanLevel(bool inPlay);
    std::int32_t AppendEntry(Object& object);
    std::int32_t EntryFor(Object& object);  // the dot's entry in the table, made if it has none
    void PlaceInGrids(Object& object, std::int32_t entry, bool recordInitial);
    std::vector<std::pair<Object*, Dot*>> DotsOfLevel() const;
    // The dot of a cell; null for a hole, outside the grid, or once the dot has been destroyed.
    const BoardDot* Live(const board::Grid<std::int32_t>& grid, int i, int j) const {
        const std::int32_t k = grid.at(i, j);
        if (k == DotGrid::kNoDot) return nullptr;
        const BoardDot& d = dots_[static_cast<size_t>(k)];
        return d.alive() ? &d : nullptr;
    }
    BoardDot* Live(const board::Grid<std::int32_t>& grid, int i, int j) {
        return const_cast<BoardDot*>(std::as_const(*this).Live(grid, i, j));
    }
    Dot* DotOf(const DotGrid& grid, int i, int j) const;
    void ShowMovesText() const;

    // Shuffle and seed search (seeded_start.cpp).
    void ForgetDestroyedDots();
    void SearchSeed();
    // The cell under the listed dot, or the moving dot it is, wherever it goes.
    using ListedCell = board::ListedCell<std::int32_t>;
    std::vector<ListedCell> ListedCells() const;
    bool ListedCellsDiffer(const board::Grid<std::int32_t>& moving, const std::vector<ListedCell>& listed) const;
    void ColorsOf(const board::Grid<std::int32_t>& moving, ColorGrid& colors) const;

    // Rotation (rotation.cpp) and matching (victory.cpp).
    enum class Turn { Shuffle, Move, Undo, Redo };
    void TurnSquare(int i, int j, Turn turn);
    void SendToCell(std::int32_t index, const Vec3& cell, bool atOnce);
    void RecordPlayerMove(int i, int j, Turn turn);
    void MatchCell(int i, int j);
    bool Solved(const DotGrid& moving) const;

    // Resuming (resume.cpp).
    void ResumeKeptPlay();
    bool ReplayKept(const KeptPlay& play);

    // Authoring (authoring.cpp).
    void RebuildForNewSize();
    void DestroyChildren();
    void PlaceCopy(const Dot& original, int i, int j, float z, DotGrid& grid);

    std::vector<BoardDot> dots_;  // every dot the grids refer to, found by the scan
    Random random_;
};

}  // namespace qv
