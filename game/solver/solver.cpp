/*
 * Runs a search for a short solution and a proof of how short it can be. The constructor settles
 * at once the boards that need no search; otherwise Step drives the beam search to its end, then a
 * depth-first search that looks only for something shorter than the best way known. Result can be
 * asked at any time and combines both searches, the caller's known way and the lower bound into
 * one answer. The tables are built once for a board and only read here, so many searches can share
 * them.
 */
#include "game/solver/solver.h"

#include <algorithm>
#include <climits>

#include "game/solver/beam_search.h"
#include "game/solver/depth_search.h"
#include "game/solver/distance_table.h"
#include "game/solver/known_way.h"
#include "game/solver/matching_bound.h"
#include "game/solver/packed_search.h"
#include "game/solver/perimeter.h"

namespace qv::solver {

namespace {

std::vector<board::Cell> Cells(const Puzzle& puzzle, const std::vector<std::size_t>& squares) {
    std::vector<board::Cell> cells;
    for (std::size_t s : squares) cells.push_back(puzzle.squares()[s].cell);
    return cells;
}

Solution Proved(const Puzzle& puzzle, const std::vector<std::size_t>& squares) {
    Solution s;
    s.found = true;
    s.moves = Cells(puzzle, squares);
    s.proved = true;
    // The length is its own lower bound, since nothing shorter exists.
    s.atLeast = static_cast<int>(squares.size());
    return s;
}

Solution Found(const Puzzle& puzzle, const std::vector<std::size_t>& squares, int atLeast) {
    Solution s;
    s.found = true;
    s.moves = Cells(puzzle, squares);
    s.atLeast = atLeast;
    return s;
}

Solution Unsolvable(std::string why) {
    Solution s;
    // INT_MAX stands for no solution of any length, which tells this answer from a search that
    // merely ran out.
    s.atLeast = INT_MAX;
    s.why = std::move(why);
    return s;
}

// Says what is known of a solution not proved shortest.
Solution Unproved(Solution s) {
    s.why = std::string(s.found ? "the shortest solution found" : "no solution found") + "; none takes fewer than " +
            std::to_string(s.atLeast) + " moves";
    return s;
}

constexpr const char* kOtherDots = "the moving dots' colours are not the square dots' colours: no arrangement solves it";
constexpr const char* kNoSequence = "no sequence of moves solves this board";
constexpr const char* kTooManyColors = "the solver takes boards of up to eight colours";

}  // namespace

// Members are built in the order they are declared, which matters: the tables are made from
// `puzzle_`, not from the parameter, which has been moved from, and the bound needs the distance
// table first.
BoardTables::BoardTables(Puzzle puzzle, std::size_t perimeterPositions)
    : puzzle_(std::move(puzzle)),
      table_(std::make_unique<DistanceTable>(puzzle_)),
      bound_(std::make_unique<MatchingBound>(puzzle_, *table_)),
      packing_(std::make_unique<PackedPuzzle>(puzzle_)) {
    // When the bound does not fit, every search is settled in its constructor and would not use a
    // perimeter, so none is made.
    if (kPerimeterBuilt && packing_->fits() && perimeterPositions > 0 && bound_->fits())
        perimeter_ = std::make_unique<Perimeter>(*packing_, perimeterPositions);
}

// Defined here, where the tables' types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
BoardTables::~BoardTables() = default;

// The state of one search. Either `settled` is set and the beam is never made, or the beam is made
// at once and `depth` only after the beam is done.
struct Search::Parts {
    Parts(std::shared_ptr<const BoardTables> t, const Position& s, const SearchBudget& b)
        : tables(std::move(t)), start(s), budget(b) {}

    // Declared first, so it is released last, after the searches that were given references into
    // the tables.
    std::shared_ptr<const BoardTables> tables;
    Position start;
    SearchBudget budget;
    std::optional<BeamSearch> beam;
    std::optional<DepthSearch> depth;
    std::size_t proofLeft = 0;
    std::optional<std::vector<std::size_t>> known;  // the way known, when it solves the start
    std::optional<Solution> settled;  // an answer needing no more search

    const Puzzle& puzzle() const { return tables->puzzle(); }

    // The shortest way the beam or the caller knows, if any.
    std::optional<std::size_t> ShortestKnown() const {
        std::optional<std::size_t> moves;
        if (known) moves = known->size();
        if (beam && beam->done() && beam->solution()) moves = std::min(moves.value_or(SIZE_MAX), beam->solution()->size());
        return moves;
    }

    void StartDepth() {
        const auto shortest = ShortestKnown();
        // With a way of 12 moves known, only ways of up to 11 are looked for; with none known, the
        // budget's own limit applies.
        const int below = shortest ? static_cast<int>(*shortest) - 1 : budget.maxMoves;
        depth.emplace(puzzle(), tables->bound(), tables->perimeter(), start, below);
        proofLeft = budget.proofPositions;
    }
};

Search::Search(std::shared_ptr<const BoardTables> tables, const Position& start, const SearchBudget& budget,
               const KnownMoves& known)
    : parts_(std::make_unique<Parts>(std::move(tables), start, budget)) {
    Parts& p = *parts_;
    // The checks run from plain to costly, and each one that settles the search returns before the
    // beam is made. Differing dots come first, as turns only move dots about and cannot change
    // their colours.
    if (!p.puzzle().SameDots(start)) {
        p.settled = Unsolvable(kOtherDots);
        return;
    }
    if (known) p.known = WayThatSolves(p.puzzle(), start, *known);
    if (!p.tables->bound().fits()) {
        // The known way is all there is to say; the search cannot better it.
        p.settled = p.known ? Found(p.puzzle(), *p.known, 0) : Unsolvable(kTooManyColors);
        p.settled->why = kTooManyColors;
        return;
    }
    if (MatchingBound::Sum(p.tables->bound().Of(start)) >= MatchingBound::kFar) {
        p.settled = Unsolvable(kNoSequence);
        return;
    }
    const Perimeter* perimeter = budget.beamMeetsPerimeter ? p.tables->perimeter() : nullptr;
    // The perimeter finishes what a window would, and further from solved.
    const std::size_t finish = perimeter && perimeter->depth() > 0 ? 0 : budget.finishPositions;
    p.beam.emplace(p.puzzle(), p.tables->table(), start, budget.beamWidth, budget.maxMoves, finish, perimeter);
}

Search::~Search() = default;

bool Search::done() const {
    const Parts& p = *parts_;
    // The end of the beam is not the end of the search: the depth-first search must also finish or
    // use up its positions.
    return p.settled || (p.depth && (p.depth->done() || p.proofLeft == 0));
}

bool Search::Step(std::size_t positions) {
    Parts& p = *parts_;
    // This must come first, because a settled search has no beam to step.
    if (done()) return true;
    if (!p.beam->done() && !p.beam->Step(positions)) return false;
    // A beam may end as it starts (a solved board): the depth-first search follows it all the same.
    if (!p.depth) p.StartDepth();
    // The depth-first search counts `now` down as it works, so the difference is what it spent:
    // given 1,000,000 with 400,000 left over, `proofLeft` falls by 600,000.
    std::size_t now = std::min(positions, p.proofLeft);
    const std::size_t given = now;
    p.depth->Step(now);
    p.proofLeft -= given - now;
    return done();
}

Solution Search::Result() const {
    const Parts& p = *parts_;
    if (p.settled) return *p.settled;
    const Puzzle& puzzle = p.puzzle();
    // The beam's solution is read only once the beam is done; until then the known way, if there
    // is one, is the answer.
    const auto* beam = p.beam->done() ? &p.beam->solution() : nullptr;
    // This search was only allowed ways shorter than the best known, so its solution beats both
    // the beam's and the caller's.
    if (p.depth && p.depth->solution()) return Proved(puzzle, *p.depth->solution());
    Solution s;
    s.atLeast = p.depth ? p.depth->atLeast() : MatchingBound::Moves(MatchingBound::Sum(p.tables->bound().Of(p.start)));
    if (beam && *beam) {
        s.found = true;
        s.moves = Cells(puzzle, **beam);
    }
    // On equal lengths the beam's way is kept.
    if (p.known && (!s.found || p.known->size() < s.moves.size())) {
        s.found = true;
        s.moves = Cells(puzzle, *p.known);
    }
    if (s.found) {
        // A bound that reaches the length found proves it shortest. The bound may be larger, as
        // when all shorter ways are ruled out, so it is brought down to the length: 12 moves found
        // give 12.
        if (s.atLeast >= static_cast<int>(s.moves.size())) {
            s.proved = true;
            s.atLeast = static_cast<int>(s.moves.size());
            return s;
        }
    }
    // Only a search that found nothing gets here with INT_MAX, as any way found would have
    // returned above.
    if (s.atLeast == INT_MAX) return Unsolvable(kNoSequence);
    return Unproved(std::move(s));
}

Solution Solve(const std::shared_ptr<const BoardTables>& tables, const Position& start, const SearchBudget& budget,
               const KnownMoves& known) {
    Search search(tables, start, budget, known);
    while (!search.Step(1'000'000)) {
    }
    return search.Result();
}

Solution Solve(const Puzzle& puzzle, const Position& start, const SolveBudget& budget) {
    // Checked before the tables are built, which is the costly part; Search checks again for
    // callers that bring their own tables.
    if (!puzzle.SameDots(start)) return Unsolvable(kOtherDots);
    return Solve(std::make_shared<const BoardTables>(puzzle, budget.packedPositions), start, budget.search);
}

}  // namespace qv::solver
