// A hint's search as the page's solver worker receives it and its answer as the page reads it
// back: what is read is what was written, the search run from the read ask finds what it finds
// from the original, and a message cut short, run on or of the other kind is refused.
#include "game/solver/search_message.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/solver/budgets.h"

namespace qv::test {
namespace {

using solver::Position;

// A 3 x 3 board of two colours with a hole in a corner, two turns off solved.
solver::SearchAsk SmallAsk() {
    const Position targets{0, 0, 1, 0, 1, 1, 1, 0, solver::kHole};
    solver::Puzzle puzzle(3, 3, targets);
    Position from = targets;
    puzzle.Turn(from, 0);
    puzzle.Turn(from, 1);
    return {puzzle, from, {solver::HintBudget(0), solver::HintBudget(1)}, 2, 1000};
}

solver::Solution RunToEnd(const solver::SearchAsk& ask) {
    solver::SearchRun run(nullptr, ask);
    while (!run.Step(1000)) {
    }
    return run.solution();
}

TEST(SearchMessage, AnAskReadBackSearchesAsTheOriginal) {
    const solver::SearchAsk ask = SmallAsk();
    const solver::SearchWords words = solver::WriteAsk(ask);
    const auto read = solver::ReadAsk(words.data(), words.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->puzzle.width(), 3);
    EXPECT_EQ(read->puzzle.targets(), ask.puzzle.targets());
    EXPECT_EQ(read->from, ask.from);
    ASSERT_EQ(read->budgets.size(), 2u);
    EXPECT_EQ(read->budgets[1].beamWidth, solver::HintBudget(1).beamWidth);
    EXPECT_EQ(read->budgets[1].proofPositions, solver::HintBudget(1).proofPositions);
    EXPECT_EQ(read->always, 2u);
    EXPECT_EQ(read->perimeterPositions, 1000u);

    const solver::Solution original = RunToEnd(ask), fromRead = RunToEnd(*read);
    ASSERT_TRUE(original.found);
    EXPECT_EQ(fromRead.moves, original.moves);
    EXPECT_EQ(fromRead.proved, original.proved);
}

TEST(SearchMessage, AnAnswerReadBackIsTheSolution) {
    solver::Solution found;
    found.found = true;
    found.proved = true;
    found.atLeast = 2;
    found.moves = {{0, 1}, {1, 0}};
    solver::Solution none;
    none.atLeast = INT_MAX;  // no way at all
    for (const solver::Solution& s : {found, none}) {
        const solver::SearchWords words = solver::WriteSolution(s);
        const auto read = solver::ReadSolution(words.data(), words.size());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->found, s.found);
        EXPECT_EQ(read->proved, s.proved);
        EXPECT_EQ(read->atLeast, s.atLeast);
        EXPECT_EQ(read->moves, s.moves);
    }
}

TEST(SearchMessage, RefusesWhatIsNotWholeOrNotItsKind) {
    const solver::SearchWords ask = solver::WriteAsk(SmallAsk());
    solver::Solution s;
    s.found = true;
    s.moves = {{0, 1}};
    const solver::SearchWords answer = solver::WriteSolution(s);
    for (std::size_t n = 0; n < ask.size(); ++n) EXPECT_FALSE(solver::ReadAsk(ask.data(), n)) << n << " words";
    for (std::size_t n = 0; n < answer.size(); ++n) EXPECT_FALSE(solver::ReadSolution(answer.data(), n)) << n;
    EXPECT_FALSE(solver::ReadAsk(answer.data(), answer.size()));
    EXPECT_FALSE(solver::ReadSolution(ask.data(), ask.size()));

    const auto changed = [](solver::SearchWords words, std::size_t at, std::int32_t value) {
        words[at] = value;
        return words;
    };
    const solver::SearchWords refusedAsks[] = {
        [&] { auto w = ask; w.push_back(0); return w; }(),  // a word run on
        changed(ask, 1, 0),                                   // no width
        changed(ask, 3, 256),                                 // no colour code
        changed(ask, 3 + 9, -1),                              // nor in the position
    };
    for (const auto& words : refusedAsks) EXPECT_FALSE(solver::ReadAsk(words.data(), words.size()));
    const solver::SearchWords refusedAnswers[] = {
        changed(answer, 1, 2),            // found is a yes or a no
        changed(answer, 4, 1'000'000),    // more moves than words
        changed(answer, 5, -1),           // no square there
    };
    for (const auto& words : refusedAnswers) EXPECT_FALSE(solver::ReadSolution(words.data(), words.size()));
}

}  // namespace
}  // namespace qv::test
