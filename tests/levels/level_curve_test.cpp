// The shipped levels' difficulty curve: each level's par (the fewest moves from its start, as its
// file records it and tools/levels/seeds.txt for the levels whose seed was chosen by par) is
// proved, or on the big boards of the last chapter the best way known with its bound below it;
// it climbs by a few moves at most from one level to the next, never falls by more than a
// breather and stays below the ceiling; the boards and colours vary and grow, and the levels come
// in named chapters. The game's solver proves the par of every level small enough for it to be
// quick in any build (the levels step proves the rest).
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "game/board/puzzle_maker.h"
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
    int seed = 0, par = 0, bound = 0;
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
        std::string seconds, more;
        EXPECT_TRUE(fields >> level >> r.seed >> r.par >> r.bound >> seconds) << line;
        EXPECT_FALSE(fields >> more) << "more than a seed, a par, its bound and the search's seconds: " << line;
        pars[level] = r;
    }
    return pars;
}

struct LevelPar {
    LevelFacts facts;
    Recorded par;
    std::string chapter;  // the chapter the level opens, "" for none
};

std::vector<LevelPar> ShippedPars() {
    const auto recorded = RecordedPars();
    std::vector<LevelPar> levels;
    const auto paths = ShippedLevels();
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const auto session = LevelSession::Open(paths[k]);
        LevelPar level{editor::Measure(*session, false), {}, session->board().chapter};
        if (k < kTeachingLevels) {
            const editor::SolveResult exact = editor::FewestMoves(level.facts.start);
            EXPECT_TRUE(exact.solved) << paths[k].filename();
            const int moves = static_cast<int>(exact.moves.size());
            level.par = {level.facts.seed, moves, moves};
        } else if (const auto found = recorded.find(static_cast<int>(k + 1)); found != recorded.end()) {
            level.par = found->second;
        } else {
            ADD_FAILURE() << paths[k].filename() << " has no par in tools/levels/seeds.txt";
        }
        levels.push_back(level);
    }
    return levels;
}

constexpr std::size_t kLevels = 100, kChapterLength = 20, kBigLevels = 20;
constexpr int kBigSide = 7, kLastPar = 30;
constexpr std::size_t kMostInARow = 3;  // levels in a row on one board shape and colour count

bool Big(const LevelFacts& facts) { return facts.width >= kBigSide && facts.height >= kBigSide; }

// Every par is recorded for the level's own start, with par's way, and proved but where a big
// board's proof is out of reach: there the file says so and the bound lies below the par.
TEST(LevelCurve, EveryParIsRecordedForTheLevelsOwnSeedAndProvedOrBoundedOnABigBoard) {
    const auto levels = ShippedPars();
    ASSERT_EQ(levels.size(), kLevels);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        const Recorded& r = levels[k].par;
        const LevelFacts& facts = levels[k].facts;
        EXPECT_EQ(r.seed, facts.seed) << "the par was measured on another start";
        EXPECT_EQ(facts.par, r.par) << "the level's file records another par";
        EXPECT_GT(r.par, 0);
        EXPECT_EQ(editor::ParWayProblem(facts), "");
        if (k >= kTeachingLevels) {
            EXPECT_EQ(facts.parWay.size(), static_cast<std::size_t>(r.par)) << "par's way is recorded";
        }
        EXPECT_EQ(facts.parProved, r.bound == r.par) << "the file says proved exactly when the bound meets the par";
        EXPECT_LE(r.bound, r.par);
        if (!facts.parProved) {
            EXPECT_TRUE(Big(facts)) << "only a big board's par may go unproved";
        }
    }
}

// Chapters of twenty, each opened by a level that names it and teaches what is new; the first
// chapter is the teaching levels', which stay as first shipped and name none.
TEST(LevelCurve, ComeInNamedChaptersWhoseFirstLevelTeaches) {
    const auto levels = ShippedPars();
    ASSERT_EQ(levels.size(), kLevels);
    std::vector<std::string> names;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        const bool opens = k % kChapterLength == 0;
        if (k == 0) {
            EXPECT_EQ(levels[k].chapter, "") << "the first level's file stays as it was";
        } else {
            EXPECT_EQ(!levels[k].chapter.empty(), opens);
        }
        if (opens) {
            EXPECT_GE(levels[k].facts.tutorialTexts, 1) << "a chapter's first level says what is new";
            names.push_back(levels[k].chapter);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "each chapter its own name";
}

// The teaching levels keep their leaderboards; every level has its own, and its own start: two
// levels on one board take different seeds.
TEST(LevelCurve, TheTeachingLevelsKeepTheirLeaderboardsAndNoTwoLevelsShareOneOrAStart) {
    const auto levels = ShippedPars();
    std::map<std::string, std::size_t> seen, starts;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        std::string start = std::to_string(levels[k].facts.width) + "x" + std::to_string(levels[k].facts.height);
        for (std::size_t c = 0; c < levels[k].facts.start.moving.size(); ++c) {
            const auto& square = levels[k].facts.start.squares[c];
            const auto& moving = levels[k].facts.start.moving[c];
            start += square ? std::to_string(static_cast<int>(*square)) + std::to_string(static_cast<int>(*moving)) : "..";
        }
        const auto [same, first] = starts.emplace(start, k + 1);
        EXPECT_TRUE(first) << "levels " << same->second << " and " << k + 1 << " start alike";
        const std::string& id = levels[k].facts.leaderboard;
        if (k < kTeachingLevels) {
            EXPECT_EQ(id, "quorvel.level.00" + std::to_string(k + 1));
        }
        const auto [at, fresh] = seen.emplace(id, k + 1);
        EXPECT_TRUE(fresh) << "levels " << at->second << " and " << k + 1 << " share " << id;
    }
}

// The boards grow and vary: never more than three levels in a row on one board shape (its holes
// included) and colour count, and the last twenty on boards of 7 x 7 or more.
TEST(LevelCurve, BoardsVaryAndTheLastOnesAreBig) {
    const auto levels = ShippedPars();
    ASSERT_EQ(levels.size(), kLevels);
    const auto shape = [](const LevelPar& l) {
        std::string cells;
        for (const auto& square : l.facts.initial.squares) cells += square ? 'o' : '.';
        return std::to_string(l.facts.width) + "x" + std::to_string(l.facts.height) + " " + cells + " " +
               std::to_string(l.facts.colors.size());
    };
    std::size_t run = 1;
    for (std::size_t k = 1; k < levels.size(); ++k) {
        run = shape(levels[k]) == shape(levels[k - 1]) ? run + 1 : 1;
        EXPECT_LE(run, kMostInARow) << "level " << k + 1 << ": " << shape(levels[k]);
    }
    for (std::size_t k = levels.size() - kBigLevels; k < levels.size(); ++k)
        EXPECT_TRUE(Big(levels[k].facts)) << "level " << k + 1 << " is " << levels[k].facts.width << " x "
                                          << levels[k].facts.height;
    // Colours grow with the levels up to the big boards, which trade them for size: each chapter
    // before those holds as many as the one before at the most, and all six are met by then.
    std::size_t before = 0;
    for (std::size_t first = 0; first + kBigLevels < levels.size(); first += kChapterLength) {
        std::size_t most = 0;
        for (std::size_t k = first; k < first + kChapterLength; ++k) most = std::max(most, levels[k].facts.colors.size());
        EXPECT_GE(most, before) << "the chapter from level " << first + 1;
        before = most;
    }
    EXPECT_EQ(before, 6u) << "every colour is met before the last chapter";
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
    EXPECT_GE(levels.back().par.par, kLastPar);
    // Each chapter asks more at its end than the one before did at its end.
    for (std::size_t end = 2 * kChapterLength - 1; end < levels.size(); end += kChapterLength)
        EXPECT_GT(levels[end].par.par, levels[end - kChapterLength].par.par) << "chapter ending at level " << end + 1;
}

TEST(LevelCurve, TheGamesSolverProvesTheParOfEverySmallLevel) {
    // A perimeter of this size is made in a moment in any build and proves these pars on its own.
    const solver::SolveBudget budget{kQuickPerimeter, solver::kAuthoringBudget.search};
    int proved = 0;
    for (const LevelPar& level : ShippedPars()) {
        if (level.par.par > kQuickPar || level.par.bound != level.par.par) continue;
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
