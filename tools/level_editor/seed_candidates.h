// Candidate seeds for a level: the starts many seeds give, each with its share of unmatched cells
// and how far it lies from solved (the fewest moves found and the bound proved below them), so that
// a level's seed can be chosen by the par its start asks for.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_session.h"

namespace qv::editor {

// How far a start lies from solved.
struct StartDistance {
    std::optional<int> par;  // the fewest moves found, if any were
    int atLeast = 0;         // no solution is shorter
    bool proved() const { return par && *par == atLeast; }
};

struct SeedCandidate {
    int seed = 0;
    int unmatched = 0, dots = 0;
    int quickBound = 0;  // a bound from the start alone, before any search
    std::optional<StartDistance> distance;  // once measured
};

// Measures a start: the shortest solution within the search's limits.
using DistanceOf = std::function<StartDistance(const BoardState& start)>;
// A bound from the start's own colours, quick enough for every candidate.
using QuickBoundOf = std::function<int(const BoardState& start)>;

// Each start the board's own seed search would take (its listed cells unmatched) among `count`
// seeds from `first`, with at least `minUnmatched` cells unmatched, and the starts themselves in
// `starts`; nothing is placed.
std::vector<SeedCandidate> CandidateStarts(const LevelSession& session, int first, int count, int minUnmatched,
                                           const QuickBoundOf& quickBound, std::vector<BoardState>& starts);

struct SeedTarget {
    int par = 0;
    int tolerance = 0;  // a par this far off the target still does, when no seed hits it
    int tries = 0;      // candidates measured at the most; 0 for all
    bool deepest = false;  // the highest quick bound first, none above the target; the tries count at each bound
};

// Measures the candidates by `screen`, lowest quick bound first (those beyond the target not at
// all; with `deepest`, the highest bound no greater than the target first), and stops at the first whose par is the target, proved. Each whose screened par and bound
// leave the target (within the tolerance) possible is measured again by `confirm`, the search
// that records a level's par, whose word stands: a search with another budget may prove what the
// screen could not, or find another par (a short solution that proves a par found only when the
// moves are few). With none, the nearest proved within the tolerance; nullopt when none is.
// `report` is told each candidate as it is measured.
std::optional<SeedCandidate> ChooseSeed(std::vector<SeedCandidate>& candidates, const std::vector<BoardState>& starts,
                                        const SeedTarget& target, const DistanceOf& screen, const DistanceOf& confirm,
                                        const std::function<void(const SeedCandidate&)>& report = {});

}  // namespace qv::editor
