/*
 * Measures an open level into a LevelFacts and judges it from those facts alone. Measure reads the
 * board once; the problem functions then take the facts, never the session, and answer with text,
 * where an empty answer means nothing was found. ParWayProblem replays the recorded solution on a
 * copy of the start, and ParProblem needs a search result handed in by its caller.
 * ShippingProblems does not include the checks of colours, par or solution, so a caller wanting
 * those has to ask for each.
 */
#include "tools/level_editor/level_facts.h"

#include <algorithm>

#include "game/board/puzzle_maker.h"
#include "game/screen/tutorial.h"
#include "tools/level_editor/level_edits.h"
#include "tools/level_editor/wording.h"

namespace qv::editor {

LevelFacts Measure(const LevelSession& session, bool solve, const SolveLimits& limits) {
    const PuzzleMaker& board = session.board();
    LevelFacts facts;
    facts.width = board.Width;
    facts.height = board.Height;
    facts.initial = CurrentState(board);  // the session shows the solved arrangement
    facts.start = StartState(board);
    facts.dots = facts.initial.Dots();
    // Cells without a dot: a board of 5 by 6 with 28 dots has 2 holes.
    facts.holes = facts.width * facts.height - facts.dots;
    facts.colors = facts.initial.SquareColors();
    facts.seed = board.RandomSeed;
    facts.findSeed = board.findSeed;
    facts.mustStartUnmatched = UnmatchedCells(session);
    facts.leaderboard = board.leaderboard;
    facts.startUnmatched = facts.start.UnmatchedCells();
    // A board without the component keeps both counts at 0.
    if (const auto* tutorial = board.object().GetComponent<Tutorial>()) {
        facts.tutorialTexts = static_cast<int>(tutorial->TutorialTexts.size());
        facts.tutorialCircles = static_cast<int>(tutorial->TutorialCircles.size());
    }
    facts.par = board.par;
    facts.parProved = board.parProved;
    // Testing k + 1 keeps the pair inside the list and is right for an empty one, where size() - 1
    // would wrap round. A last number without a partner is ignored: five numbers give two squares.
    for (std::size_t k = 0; k + 1 < board.solution.size(); k += 2)
        facts.parWay.push_back({board.solution[k], board.solution[k + 1]});
    // The search runs from the shuffled start, not the authored arrangement. When it is not asked
    // for, the solution stays unset, which differs from a search that found none.
    if (solve) facts.solution = FewestMoves(facts.start, limits);
    return facts;
}

std::string ParText(int par, bool proved, std::optional<int> atLeast) {
    if (par <= 0) return "not recorded (quorvel-level par records it)";
    if (proved) return std::to_string(par) + " (proved fewest)";
    return std::to_string(par) + " (the fewest found" +
           (atLeast ? "; none takes fewer than " + std::to_string(*atLeast) : std::string()) + ")";
}

namespace {

std::string ColorCounts(const std::map<DotColor, int>& colors) {
    std::string text;
    for (auto [color, count] : colors)
        text += (text.empty() ? "" : ", ") + std::string(ColorName(color)) + " " + std::to_string(count);
    return text.empty() ? "none" : text;
}

}  // namespace

std::string LayerColorProblem(const LevelFacts& facts) {
    const auto moving = facts.initial.MovingColors();
    // Whole maps are compared, so a colour found in one layer alone counts as a difference just as
    // unequal numbers do.
    if (moving == facts.colors) return "";
    return "the square dots hold " + ColorCounts(facts.colors) + " but the moving dots " + ColorCounts(moving) +
           ": no arrangement can solve the level; paint the layers to the same colours";
}

std::string ParProblem(const LevelFacts& facts, const SolveResult& fewest) {
    if (facts.par <= 0) return "";
    const std::string recorded = "the recorded par " + ParText(facts.par, facts.parProved);
    const std::string mend = "; quorvel-level par records the start's own";
    if (fewest.solved) {
        const auto moves = static_cast<int>(fewest.moves.size());
        // A proved par must equal the fewest moves, while an unproved one may lie above them. With
        // 12 as the fewest, an unproved 15 stands, a proved 15 does not, and 10 fails either way.
        if (moves == facts.par || (!facts.parProved && facts.par > moves)) return "";
        return recorded + " does not belong to the level's start, which takes " + std::to_string(moves) +
               " moves at the fewest" + mend;
    }
    // Without a solution there is just the lower bound to go by. A bound of 20 rules out a par of
    // 18, but 20 or 24 stands, proved or not.
    if (fewest.atLeast > facts.par)
        return recorded + " does not belong to the level's start, which takes at least " +
               std::to_string(fewest.atLeast) + " moves" + mend;
    return "";
}

// The cheap checks come first: a par must exist and equal the number of squares before the moves
// are replayed.
std::string ParWayProblem(const LevelFacts& facts) {
    if (facts.parWay.empty()) return "";
    if (facts.par <= 0) return "the level records a solution but no par; quorvel-level par records both";
    const auto moves = static_cast<int>(facts.parWay.size());
    if (moves != facts.par)
        return "the recorded solution takes " + Counted(moves, "move") + ", not the par of " +
               std::to_string(facts.par) + "; quorvel-level par records the start's own";
    // Taken once from the start and used for each move; the turns below change the copy and leave
    // the facts as they were.
    const std::vector<Cell> turnable = facts.start.TurnableSquares();
    BoardState board = facts.start;
    for (std::size_t k = 0; k < facts.parWay.size(); ++k) {
        const Cell square = facts.parWay[k];
        if (std::find(turnable.begin(), turnable.end(), square) == turnable.end())
            return "move " + std::to_string(k + 1) + " of the recorded solution turns the square at " +
                   CellName(square) + ", which cannot turn";
        board.Turn(square);
    }
    if (!board.Solved())
        return "the recorded solution leaves " + Counted(static_cast<long>(board.UnmatchedCells().size()), "cell") +
               " unmatched: it is not the start's; quorvel-level par records the start's own";
    return "";
}

// Adding 2 before the whole-number division rounds up: 27 dots give 9, 28 give 10.
int ThirdOf(int dots) { return (dots + 2) / 3; }

// Gathers the problems instead of stopping at the first, so an author sees them together.
std::vector<std::string> ShippingProblems(const LevelFacts& facts) {
    std::vector<std::string> problems;
    if (!facts.initial.Solved())
        problems.push_back("the level is not authored solved: " +
                           Counted(static_cast<long>(facts.initial.UnmatchedCells().size()), "cell") +
                           " with a moving dot of another colour than its square dot");
    const auto unmatched = static_cast<int>(facts.startUnmatched.size());
    // Zero has its own case, so a level that starts solved is not also reported as having too few
    // unmatched cells. With 28 dots, 9 unmatched cells are reported and 10 pass.
    if (unmatched == 0)
        problems.push_back("the level starts solved");
    else if (unmatched < ThirdOf(facts.dots))
        problems.push_back("the level starts with " + std::to_string(unmatched) + " of " + std::to_string(facts.dots) +
                           " cells unmatched; at least " + std::to_string(ThirdOf(facts.dots)) + " should be");
    if (facts.leaderboard.empty()) problems.push_back("the level has no leaderboard");
    if (facts.findSeed)
        problems.push_back("findSeed is set: the level would search for its seed every time it starts; run find-seed");
    return problems;
}

}  // namespace qv::editor
