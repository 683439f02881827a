// The shipped levels' difficulty curve: each level's par (the fewest moves from its start, as its
// file records it and tools/levels/seeds.txt for the levels whose seed was chosen by par) is
// proved, climbs by a few moves at most from one level to the next, never falls by more than a
// breather and stays below the ceiling; the game's solver proves the par of every level small
// enough for it to be quick in any build (the levels step proves the rest).
#include <fstream>
#include <map>
#include <sstream>

#include "game/solver/budgets.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/solver.h"

namespace qv::test {
namespace {

using editor::LevelFacts;
using editor::LevelSession;

constexpr int kCeiling = 35, kMostClimb = 3, kMostFall = 3;
// The first levels teach; their seeds are found by the fewest moves, not chosen from a record.
constexpr std::size_t kTeachingLevels = 5;
// The game's solver proves these pars within a second in any build.
constexpr int kQuickPar = 9;
constexpr std::size_t kQuickPerimeter = 200'000;

struct Recorded {
    int seed = 0, par = 0;
};

// Level number -> its recorded seed and par.
std::map<int, Recorded> RecordedPars() {
    std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "tools/levels/seeds.txt");
    EXPECT_TRUE(in) << "no tools/levels/seeds.txt";
    std::map<int, Recorded> pars;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        Recorded r;
        EXPECT_TRUE(fields >> level >> r.seed >> r.par) << line;
        std::string more;
        EXPECT_FALSE(fields >> more) << "more than a seed and a par: " << line;
        pars[level] = r;
    }
    return pars;
}

struct LevelPar {
    LevelFacts facts;
    Recorded par;
};

std::vector<LevelPar> ShippedPars() {
    const auto recorded = RecordedPars();
    std::vector<LevelPar> levels;
    const auto paths = ShippedLevels();
    for (std::size_t k = 0; k < paths.size(); ++k) {
        LevelPar level{editor::Measure(*LevelSession::Open(paths[k]), false), {}};
        if (k < kTeachingLevels) {
            const editor::SolveResult exact = editor::FewestMoves(level.facts.start);
            EXPECT_TRUE(exact.solved) << paths[k].filename();
            const int moves = static_cast<int>(exact.moves.size());
            level.par = {level.facts.seed, moves};
        } else if (const auto found = recorded.find(static_cast<int>(k + 1)); found != recorded.end()) {
            level.par = found->second;
        } else {
            ADD_FAILURE() << paths[k].filename() << " has no par in tools/levels/seeds.txt";
        }
        levels.push_back(level);
    }
    return levels;
}

TEST(LevelCurve, EveryParIsRecordedProvedAndForTheLevelsOwnSeed) {
    const auto levels = ShippedPars();
    ASSERT_GE(levels.size(), 40u);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        const Recorded& r = levels[k].par;
        EXPECT_EQ(r.seed, levels[k].facts.seed) << "the par was measured on another start";
        EXPECT_EQ(levels[k].facts.par, r.par) << "the level's file records another par";
        EXPECT_TRUE(levels[k].facts.parProved);
        EXPECT_GT(r.par, 0);
    }
}

TEST(LevelCurve, ClimbsByAFewMovesAtMostAndStaysBelowTheCeiling) {
    const auto levels = ShippedPars();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        const int par = levels[k].par.par;
        EXPECT_LE(par, kCeiling);
        EXPECT_GE(3 * levels[k].facts.startUnmatched.size(), static_cast<std::size_t>(levels[k].facts.dots));
        if (k == 0) continue;
        const int before = levels[k - 1].par.par;
        EXPECT_LE(par - before, kMostClimb) << "from " << before << " to " << par;
        EXPECT_LE(before - par, kMostFall) << "from " << before << " to " << par;
    }
    // A curve, not a plateau: the last levels ask far more than the first ones past the teaching.
    ASSERT_GT(levels.size(), kTeachingLevels + 10);
    EXPECT_GE(levels.back().par.par, 3 * levels[kTeachingLevels].par.par);
}

TEST(LevelCurve, TheGamesSolverProvesTheParOfEverySmallLevel) {
    // A perimeter of this size is made in a moment in any build and proves these pars on its own.
    const solver::SolveBudget budget{kQuickPerimeter, solver::kAuthoringBudget.search};
    int proved = 0;
    for (const LevelPar& level : ShippedPars()) {
        if (level.par.par > kQuickPar) continue;
        SCOPED_TRACE("seed " + std::to_string(level.facts.seed));
        const solver::Solution s = editor::Shortest(level.facts.start, budget);
        ASSERT_TRUE(s.found) << s.why;
        EXPECT_TRUE(s.proved) << s.why;
        EXPECT_EQ(static_cast<int>(s.moves.size()), level.par.par);
        ++proved;
    }
    EXPECT_GE(proved, 15);
}

}  // namespace
}  // namespace qv::test
