// The hint: the square to turn next on the way to solved, found by the solver a part each frame so
// that no frame waits on it, marked by a pulsing ring, with the moves left along that way. The way
// found is kept: after the player turns the marked square, the next hint is its next move, at once
// and one move shorter, so following hints solves in at most the moves the first one said; any
// other change to the board drops it and the next hint searches afresh.
#pragma once

#include <vector>
#include <memory>
#include <optional>

#include "engine/ref.h"
#include "engine/renderers.h"
#include "game/board/model/cell.h"
#include "game/solver/puzzle.h"
#include "game/solver/solver.h"

namespace qv {

class PuzzleMaker;

class HintGuide {
public:
    struct Shown {
        board::Cell square;
        int movesLeft = 0;
    };

    HintGuide();
    ~HintGuide();
    // The screen is copied as components are; a copy starts with no hint.
    HintGuide(const HintGuide&) : HintGuide() {}
    HintGuide& operator=(const HintGuide& other) {
        if (this != &other) Forget();
        return *this;
    }

    // Asks for a hint on the board as it stands: shown at once when the kept way starts here, else
    // after a search.
    void Ask(PuzzleMaker& board);
    // Once a frame: follows the board's changes, goes on with a search, pulses the ring.
    void Frame(PuzzleMaker& board, float time);
    // A new level: nothing kept, nothing used.
    void Forget();

    const std::optional<Shown>& shown() const { return shown_; }
    bool searching() const { return search_ != nullptr; }
    // Whether the last search ended with no way found, even at its widest.
    bool failed() const { return failed_; }
    // Whether a hint has shown since the level started.
    bool used() const { return used_; }

private:
    void Show(PuzzleMaker& board);
    void Hide();
    void StartSearch(PuzzleMaker& board, int attempt = 0);

    std::shared_ptr<const solver::BoardTables> tables_;  // the board's, made when first asked on a level
    std::unique_ptr<solver::Search> search_;
    solver::Position searchedFrom_;
    int attempt_ = 0;                      // of the search under way
    solver::Position wayFrom_;             // where the kept way starts
    std::vector<board::Cell> way_;         // the squares to turn from there, the next one last
    std::optional<Shown> shown_;
    bool used_ = false;
    bool failed_ = false;
    Ref<MeshRenderer> ring_;  // in the level's scene, so that it goes with the level
};

}  // namespace qv
