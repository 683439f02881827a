// The hint: the square to turn next on the shortest way to solved, found by the solver off the
// frame loop, marked by a pulsing ring, with the moves left along that way. The way stays on
// screen: as the player turns the ringed square the ring moves on to the next one, one move
// shorter, until the board is solved, the player turns another square, undoes or resets (any
// other change to the board), leaves, or asks the hint off. An answer for a board that has moved
// since it was asked is never shown. A way known from the level's start (its recorded solution)
// caps every hint on it: from the start or after a first part of it, the hint is never longer than
// the rest, and when it is the level's proved par the rest is shown at once as the fewest. The last
// way a hint found is kept the same way: back on it after a turn off it and an undo, the hint is
// never longer than before, and shows at once when it was the fewest.
#pragma once

#include <vector>
#include <memory>
#include <optional>

#include "engine/ref.h"
#include "engine/renderers.h"
#include "game/board/model/cell.h"
#include "game/solver/background_search.h"
#include "game/solver/known_way.h"
#include "game/solver/puzzle.h"
#include "game/solver/solver.h"

namespace qv {

class PuzzleMaker;

class HintGuide {
public:
    struct Shown {
        board::Cell square;
        int movesLeft = 0;
        bool proved = false;  // the fewest moves there are; else the best way the search found
    };

    HintGuide();
    ~HintGuide();
    // The screen is copied as components are; a copy starts with no hint.
    HintGuide(const HintGuide&) : HintGuide() {}
    HintGuide& operator=(const HintGuide& other) {
        if (this != &other) Forget();
        return *this;
    }

    // Asks for a hint on the board as it stands: shown at once when the kept way starts here or the
    // known way is the fewest from here, else after a search.
    void Ask(PuzzleMaker& board);
    // Takes the ring away; the way is kept, and asking again shows it at once.
    void Dismiss();
    // Once a frame: follows the board's changes, goes on with a search, pulses the ring.
    void Frame(PuzzleMaker& board, float time);
    // A new level: nothing kept, nothing used, no way known.
    void Forget();
    // A way from the level's start to solved, known before any search (the level's recorded
    // solution): given after Forget, for the level now played. A way that does not solve the
    // start is left out.
    void KnowWay(std::vector<board::Cell> fromStart);

    const std::optional<Shown>& shown() const { return shown_; }
    bool searching() const { return search_ != nullptr; }
    // Whether the last search ended with no way found, even at its widest.
    bool failed() const { return failed_; }
    // Whether a hint has shown since the level started.
    bool used() const { return used_; }

private:
    void Show(PuzzleMaker& board);
    void Hide();
    void StartSearch(const solver::Position& from);
    // Follows the board from the kept way's start: on along the way, or off it.
    void Follow(PuzzleMaker& board, const solver::Position& now);
    void TakeAnswer(PuzzleMaker& board, const solver::Position& now);
    // Keeps `moves` from `now` as the way, the next one last, and shows it when asked.
    void KeepWay(PuzzleMaker& board, const solver::Position& now, const std::vector<board::Cell>& moves, bool proved);
    // The rest of a way known to pass `now`, the shorter of the level's and the last found, and
    // whether it is the fewest from there.
    struct KnownRest {
        std::vector<board::Cell> moves;
        bool fewest = false;
    };
    std::optional<KnownRest> RestFrom(const solver::Position& now) const;

    std::unique_ptr<solver::Puzzle> puzzle_;                // the board's, made when first asked on a level
    solver::Position start_;                                // the level's start
    int provedPar_ = -1;                                    // its par when proved
    std::vector<board::Cell> knownMoves_;                   // as given, from the start
    solver::KnownWay known_;                                // made with the puzzle
    solver::KnownWay found_;                                // the last way kept, from where it was found
    bool foundFewest_ = false;
    std::shared_ptr<const solver::BoardTables> tables_;   // made by the first search, for the others
    std::unique_ptr<solver::BackgroundSearch> search_;
    solver::Position searchedFrom_;
    solver::Position wayFrom_;             // where the kept way starts
    std::vector<board::Cell> way_;         // the squares to turn from there, the next one last
    bool wayProved_ = false;
    bool asked_ = false;                   // the player wants the ring on the board
    bool startedThisFrame_ = false;        // a search started since the last frame's look
    std::optional<Shown> shown_;
    bool used_ = false;
    bool failed_ = false;
    Ref<MeshRenderer> ring_;  // in the level's scene, so that it goes with the level
};

}  // namespace qv
