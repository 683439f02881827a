// The editor's seed search against one made apart from the board's code: each seed's start turned
// on plain colours, then its listed cells, its unmatched cells and its fewest moves checked in turn.
// The editor must stop at the same first seed, report what that start measures, and leave the board
// in its solved arrangement.
#include <optional>
#include <string>
#include <vector>

#include "game/board/model/match.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "tests/levels/independent_shuffle.h"
#include "tests/levels/level_test_support.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_session.h"
#include "tools/level_editor/seed_finder.h"
#include "tools/level_editor/solver.h"

namespace qv::test {
namespace {

using editor::BoardState;
using editor::Cell;
using editor::SeedFound;
using editor::SeedWishes;
bool Meets(const BoardState& start, const std::vector<Cell>& listed, const SeedWishes& wishes, SeedFound& found) {
    for (Cell c : listed)
        if (board::CellMatches(start.squares[start.index(c)], start.moving[start.index(c)])) return false;
    found.unmatched = static_cast<int>(start.UnmatchedCells().size());
    if (found.unmatched < wishes.minUnmatched) return false;
    if (!wishes.minMoves && !wishes.maxMoves) return true;
    const editor::SolveResult solved = editor::FewestMoves(start, {.maxMoves = wishes.maxMoves.value_or(60)});
    if (!solved.solved) return false;
    found.moves = static_cast<int>(solved.moves.size());
    return *found.moves >= wishes.minMoves.value_or(0);
}

std::optional<SeedFound> FirstSeedIndependently(const BoardState& solved, const std::vector<Cell>& listed,
                                                const SeedWishes& wishes, int from) {
    for (int seed = from; seed <= PuzzleMaker::kLastSeed; ++seed) {
        SeedFound found{seed, 0, std::nullopt};
        if (Meets(ShuffledIndependently(solved, seed), listed, wishes, found)) return found;
    }
    return std::nullopt;
}

struct Level {
    int width, height, colors;
    std::vector<Cell> holes, listed;
};

class SeedFinder : public ScratchFolder {
protected:
    // The level made by the editor's own commands, and the first seed found for it both ways;
    // returns the seed.
    std::optional<int> ExpectTheSameFirstSeed(const Level& l, const SeedWishes& wishes, int from) {
        const std::string level = Path("level.json");
        Ok({"new", std::to_string(l.width), std::to_string(l.height), "--colors", std::to_string(l.colors), "--out",
            level, "--force"});
        for (Cell h : l.holes) Ok({"hole", level, std::to_string(h.i), std::to_string(h.j)});
        std::string listed;
        for (Cell c : l.listed) listed += (listed.empty() ? "" : ";") + std::to_string(c.i) + "," + std::to_string(c.j);
        if (!listed.empty()) Ok({"set", level, "--unmatched", listed});

        const auto session = editor::LevelSession::Open(level);
        const PuzzleMaker& board = session->board();
        const BoardState solved = editor::CurrentState(board);
        const std::optional<SeedFound> expected = FirstSeedIndependently(solved, l.listed, wishes, from);
        if (!expected) {
            ADD_FAILURE() << "a case must have an answer";
            return std::nullopt;
        }
        const std::optional<SeedFound> found = editor::FindSeed(*session, from, wishes);
        EXPECT_TRUE(found);
        if (!found) return std::nullopt;
        EXPECT_EQ(found->seed, expected->seed);
        EXPECT_EQ(found->unmatched, expected->unmatched);
        EXPECT_EQ(found->moves, expected->moves);
        EXPECT_EQ(board.RandomSeed, expected->seed);
        EXPECT_FALSE(board.findSeed);
        EXPECT_EQ(editor::CurrentState(board).moving, solved.moving) << "the board was never shuffled";
        for (int i = 0; i < solved.width; ++i)
            for (int j = 0; j < solved.height; ++j)
                if (const Dot* dot = board.MovingDotAt(i, j)) {
                    EXPECT_EQ(dot->object().position, (Vec3{static_cast<float>(i), static_cast<float>(j), 0}))
                        << "no dot was placed, at (" << i << ", " << j << ")";
                }
        return expected->seed;
    }
};

TEST_F(SeedFinder, StopsAtTheFirstSeedWhoseStartMeetsEveryWish) {
    struct Case {
        std::string name;
        Level level;
        SeedWishes wishes;
        int from;
    } cases[] = {
        {"listed cells alone", {4, 4, 3, {}, {{0, 0}, {3, 3}, {1, 2}}}, {}, 0},
        {"unmatched cells and moves", {3, 3, 2, {}, {}}, {4, 5, 6}, 0},
        {"holes", {5, 4, 3, {{0, 0}, {4, 3}}, {{2, 1}}}, {17, std::nullopt, std::nullopt}, 7},
        {"from a negative seed", {4, 3, 2, {}, {}}, {6, 6, 6}, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTheSameFirstSeed(c.level, c.wishes, c.from);
    }
}

// The search goes to the board a report's worth of seeds at a time: none is skipped or tried twice
// at the edges.
TEST_F(SeedFinder, TriesTheSeedsAtTheEdgesOfAReport) {
    const Level level{4, 4, 3, {}, {{0, 0}, {3, 3}}};
    const SeedWishes wishes{11, 6, 7};
    // Seed 1661 is the first from 1440 on: the first seed of a report from 1461, the last from
    // 1462, and one after a whole report from 1440.
    constexpr int kAnswer = 1661;
    for (int from : {kAnswer - editor::kSeedsPerReport, kAnswer + 1 - editor::kSeedsPerReport, 1440}) {
        SCOPED_TRACE(from);
        EXPECT_EQ(ExpectTheSameFirstSeed(level, wishes, from), kAnswer) << "the case no longer shows what it is for";
    }
}

}  // namespace
}  // namespace qv::test
