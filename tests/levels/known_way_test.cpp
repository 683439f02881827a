// A way known before the search (a level's recorded solution): where a position lies on it, the
// hint is never longer than the rest of it, and the proof need only look for shorter ways; a way
// that does not solve the board is left out.
#include "game/solver/known_way.h"

#include <gtest/gtest.h>

#include "game/solver/budgets.h"
#include "tests/levels/board_states.h"
#include "tools/level_editor/board_puzzle.h"
#include "tools/level_editor/solver.h"

namespace qv::test {
namespace {

struct Board {
    editor::BoardState start;
    editor::BoardPuzzle puzzle;
    solver::Position position;
    std::vector<board::Cell> fewest;  // a shortest way from the start
    explicit Board(editor::BoardState s) : start(s), puzzle(s), position(puzzle.Encode(s.moving)) {
        const auto found = editor::FewestMoves(start);
        EXPECT_TRUE(found.solved) << found.why;
        for (editor::Cell c : found.moves) fewest.push_back({c.i, c.j});
    }
    solver::Position After(const std::vector<board::Cell>& moves) const {
        solver::Position p = position;
        for (board::Cell c : moves) puzzle.puzzle().Turn(p, puzzle.puzzle().SquareAt(c));
        return p;
    }
};

// The same way with four turns of its first square in front: a way that passes the start twice.
std::vector<board::Cell> RoundAbout(const std::vector<board::Cell>& way) {
    std::vector<board::Cell> longer(4, way.front());
    longer.insert(longer.end(), way.begin(), way.end());
    return longer;
}

TEST(KnownWay, GivesTheRestOfItFromEveryPositionOnIt) {
    const Board b(Scrambled(Patterned(4, 3, 3), 30, 2));
    ASSERT_GE(b.fewest.size(), 3u);
    const solver::KnownWay way(b.puzzle.puzzle(), b.position, b.fewest);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.size(), b.fewest.size());
    for (std::size_t k = 0; k <= b.fewest.size(); ++k) {
        const std::vector<board::Cell> first(b.fewest.begin(), b.fewest.begin() + static_cast<std::ptrdiff_t>(k));
        const auto rest = way.From(b.After(first));
        ASSERT_TRUE(rest) << k;
        EXPECT_EQ(*rest, std::vector<board::Cell>(b.fewest.begin() + static_cast<std::ptrdiff_t>(k), b.fewest.end()));
        EXPECT_EQ(way.MovesTo(b.After(first)), k);
    }
    // Off the way: another square's turn from the start.
    for (const editor::Cell square : b.start.TurnableSquares()) {
        if (board::Cell{square.i, square.j} == b.fewest.front()) continue;
        EXPECT_FALSE(way.From(b.After({{square.i, square.j}})));
        break;
    }
    // Where the way passes a position twice, the rest from its last pass.
    const solver::KnownWay round(b.puzzle.puzzle(), b.position, RoundAbout(b.fewest));
    EXPECT_EQ(round.From(b.position), b.fewest);
}

TEST(KnownWay, AWayThatDoesNotSolveTheBoardIsLeftOut) {
    const Board b(Scrambled(Patterned(4, 3, 3), 30, 2));
    std::vector<board::Cell> shortOfIt(b.fewest.begin(), b.fewest.end() - 1);
    std::vector<board::Cell> offTheBoard = b.fewest;
    offTheBoard.push_back({7, 7});
    for (const auto& moves : {shortOfIt, offTheBoard}) {
        EXPECT_TRUE(solver::KnownWay(b.puzzle.puzzle(), b.position, moves).empty());
        EXPECT_FALSE(solver::WayThatSolves(b.puzzle.puzzle(), b.position, moves));
        // Nor does the search take it.
        const auto tables = std::make_shared<const solver::BoardTables>(b.puzzle.puzzle(), 0);
        const solver::Solution s = solver::Solve(tables, b.position, {1, 0, 2, 0}, moves);
        EXPECT_FALSE(s.found && s.moves == moves);
    }
}

// A search too small to find a way (a beam of one, two moves at most, no proof) answers with the
// known way; one that can prove finds the shortest below a longer known way, and proves a known
// way that is the shortest by searching only for shorter ones.
TEST(KnownWay, CapsTheSearchAndIsProvedWhenNoneIsShorter) {
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Board b(Scrambled(Patterned(4, 3, 3), 40, seed));
        const auto tables = std::make_shared<const solver::BoardTables>(b.puzzle.puzzle(), 0);
        const std::vector<board::Cell> longer = RoundAbout(b.fewest);

        const solver::Solution tiny = solver::Solve(tables, b.position, {1, 0, 2, 0}, longer);
        ASSERT_TRUE(tiny.found);
        EXPECT_EQ(tiny.moves, longer);
        EXPECT_FALSE(tiny.proved);
        EXPECT_LE(tiny.atLeast, static_cast<int>(b.fewest.size()));

        const solver::Solution full = solver::Solve(tables, b.position, {64, 50'000'000, 60, 0}, longer);
        EXPECT_TRUE(full.proved);
        EXPECT_EQ(full.moves.size(), b.fewest.size());

        const solver::Solution capped = solver::Solve(tables, b.position, {1, 50'000'000, 2, 0}, b.fewest);
        EXPECT_TRUE(capped.proved) << capped.why;
        EXPECT_EQ(capped.moves, b.fewest);
        EXPECT_EQ(capped.atLeast, static_cast<int>(b.fewest.size()));
    }
}

// An answer the game caps after the search: the known rest where it is shorter, proved where the
// search's lower bound reaches it.
TEST(KnownWay, CappedAnswers) {
    const std::vector<board::Cell> rest{{0, 0}, {1, 0}, {0, 0}};
    solver::Solution longer;
    longer.found = true;
    longer.moves = std::vector<board::Cell>(5, {1, 1});
    longer.atLeast = 2;
    solver::Solution none;
    none.atLeast = 3;
    solver::Solution shorter = longer;
    shorter.moves.resize(2);
    shorter.proved = true;
    const struct {
        const char* what;
        solver::Solution found;
        std::vector<board::Cell> moves;
        bool proved;
        int atLeast;
    } cases[] = {
        {"a longer way found", longer, rest, false, 2},
        {"none found, the bound at the rest", none, rest, true, 3},
        {"a shorter way found", shorter, shorter.moves, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const solver::Solution s = solver::CappedBy(c.found, rest);
        EXPECT_TRUE(s.found);
        EXPECT_EQ(s.moves, c.moves);
        EXPECT_EQ(s.proved, c.proved);
        EXPECT_EQ(s.atLeast, c.atLeast);
    }
}

}  // namespace
}  // namespace qv::test
