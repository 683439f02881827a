// The seed harness: the starts it weighs are those the game starts from, seed for seed, and its
// choice is the first candidate, lowest bound first, whose par is the target, proved by the search
// that records pars.
#include <map>

#include "game/board/model/match.h"
#include "tests/levels/independent_shuffle.h"
#include "tests/levels/level_test_support.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/seed_candidates.h"
#include "tools/level_editor/solver.h"

namespace qv::test {
namespace {

using editor::BoardState;
using editor::SeedCandidate;
using editor::StartDistance;

std::filesystem::path SmallLevel() { return ShippedLevels().at(9); }  // 4 x 4 in three colours, a hole

TEST(SeedCandidates, AreTheStartsTheGameWouldShuffleWithAThirdUnmatched) {
    const auto session = editor::LevelSession::Open(SmallLevel());
    const editor::LevelFacts facts = editor::Measure(*session, false);
    const int third = editor::ThirdOf(facts.dots);
    std::vector<BoardState> starts;
    const auto candidates = editor::CandidateStarts(
        *session, 100, 60, third, [](const BoardState& s) { return static_cast<int>(s.UnmatchedCells().size()); },
        starts);
    ASSERT_EQ(candidates.size(), starts.size());
    std::size_t next = 0;
    for (int seed = 100; seed < 160; ++seed) {
        const BoardState start = ShuffledIndependently(facts.initial, seed);
        const int unmatched = static_cast<int>(start.UnmatchedCells().size());
        if (unmatched < third) continue;
        ASSERT_LT(next, candidates.size());
        EXPECT_EQ(candidates[next].seed, seed);
        EXPECT_EQ(candidates[next].unmatched, unmatched);
        EXPECT_EQ(candidates[next].quickBound, unmatched) << "the bound given is the one kept";
        EXPECT_EQ(starts[next].moving, start.moving);
        ++next;
    }
    EXPECT_EQ(next, candidates.size()) << "no start left out, none too many";
    EXPECT_GT(next, 10u);
}

// Candidates whose starts stand for nothing but their seed: the distances come from tables.
struct Weighing {
    std::vector<SeedCandidate> candidates;
    std::vector<BoardState> starts;
    std::map<int, StartDistance> screened, confirmed;  // by seed; confirmed defaults to screened
    std::vector<int> measured;

    void Add(int seed, int quickBound, std::optional<int> par, int atLeast) {
        candidates.push_back({seed, 10, 20, quickBound, std::nullopt});
        BoardState start;
        start.width = seed;  // the seed, for the tables
        starts.push_back(start);
        screened[seed] = {par, atLeast};
    }
    std::optional<SeedCandidate> Choose(const editor::SeedTarget& target) {
        const editor::DistanceOf screen = [&](const BoardState& s) {
            measured.push_back(s.width);
            return screened.at(s.width);
        };
        const editor::DistanceOf confirm = [&](const BoardState& s) {
            return confirmed.count(s.width) ? confirmed.at(s.width) : screened.at(s.width);
        };
        return editor::ChooseSeed(candidates, starts, target, screen, confirm);
    }
};

TEST(SeedChoice, TakesTheLowestBoundFirstAndOnlyAProvedPar) {
    Weighing w;
    w.Add(1, 6, 10, 10);   // the target, proved, but a higher bound: measured later
    w.Add(2, 4, 10, 9);    // the target, not proved even by the recording search
    w.Add(3, 12, 12, 12);  // a bound beyond the target: never measured
    w.Add(4, 5, 10, 10);   // the target, proved
    w.Add(5, 5, 9, 9);
    const auto chosen = w.Choose({10, 0, 0});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->seed, 4);
    EXPECT_EQ(w.measured, (std::vector<int>{2, 4}));
}

TEST(SeedChoice, DeepestFirstTakesTheHighestBoundThatCanGiveTheTarget) {
    Weighing w;
    w.Add(1, 4, 10, 10);   // the target, but shallow: not reached
    w.Add(2, 11, 11, 11);  // a bound past the target: never the target, never measured
    w.Add(3, 9, 13, 12);   // deep, but longer than the target
    w.Add(4, 8, 10, 10);   // the target, the deepest that gives it
    w.Add(5, 9, 10, 9);    // as deep, not proved
    w.Add(6, 9, 12, 12);   // as deep again, past one try at this bound
    editor::SeedTarget target{10, 1, 0};
    target.deepest = true;
    const auto chosen = w.Choose(target);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->seed, 4);
    EXPECT_EQ(w.measured, (std::vector<int>{3, 5, 6, 4}));

    w.measured.clear();
    target.tries = 1;  // at each bound: one at 9, then the one at 8
    EXPECT_EQ(w.Choose(target)->seed, 4);
    EXPECT_EQ(w.measured, (std::vector<int>{3, 4}));
}

TEST(SeedChoice, TakesOnlyWhatTheSearchThatRecordsParsConfirms) {
    Weighing w;
    w.Add(1, 3, 10, 10);  // proved only with few moves allowed: the recording search finds 13
    w.Add(2, 4, 10, 10);
    w.confirmed[1] = {13, 10};
    const auto chosen = w.Choose({10, 0, 0});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->seed, 2);
    EXPECT_EQ(chosen->distance->par, 10);

    w.Add(0, 2, 11, 9);  // the screen found 11 and could not prove it; the recording search proves 10
    w.confirmed[0] = {10, 10};
    EXPECT_EQ(w.Choose({10, 0, 0})->seed, 0);
}

TEST(SeedChoice, FallsBackToTheNearestWithinTheToleranceAndStopsAtTheTries) {
    Weighing w;
    w.Add(1, 3, 12, 12);
    w.Add(2, 3, 9, 9);    // one off the target
    w.Add(3, 4, 11, 11);  // one off too, but measured later
    w.Add(4, 5, 10, 10);  // the target, past the tries
    EXPECT_FALSE(w.Choose({10, 0, 3})) << "none within a tolerance of 0";
    w.measured.clear();
    const auto chosen = w.Choose({10, 1, 3});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->seed, 2);
    EXPECT_EQ(w.measured, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.Choose({10, 1, 0})->seed, 4) << "without a limit the target itself is found";
}

// The command on a shipped level: the seed it prints gives a start of that par, exactly.
class SeedsCommand : public ScratchFolder {};

TEST_F(SeedsCommand, PrintsASeedWhoseStartHasTheTargetPar) {
    const std::string level = Path("level.json");
    std::filesystem::copy_file(SmallLevel(), level);
    const EditorRun run = Ok({"seeds", level, "--target", "5", "--count", "300"});
    const auto at = run.out.find("chosen seed ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const int seed = std::stoi(run.out.substr(at + 12));
    Ok({"set", level, "--seed", std::to_string(seed)});
    const editor::LevelFacts facts = editor::Measure(*editor::LevelSession::Open(level), false);
    const editor::SolveResult exact = editor::FewestMoves(facts.start);
    ASSERT_TRUE(exact.solved);
    EXPECT_EQ(exact.moves.size(), 5u);
    EXPECT_GE(3 * facts.startUnmatched.size(), static_cast<std::size_t>(facts.dots));
    EXPECT_NE(run.out.find("par 5 proved"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace qv::test
