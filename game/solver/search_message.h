// A hint's search and its answer as whole numbers, for a search run where only messages reach
// (the page's solver worker): written and read here alone, on both sides. What is read is checked
// whole, so a message cut short or from another build is refused, never half read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/solver/background_search.h"

namespace qv::solver {

using SearchWords = std::vector<std::int32_t>;

SearchWords WriteAsk(const SearchAsk& ask);
std::optional<SearchAsk> ReadAsk(const std::int32_t* words, std::size_t count);

// The way, whether it was proved and the bound; what was not shown stays with the searcher.
SearchWords WriteSolution(const Solution& solution);
std::optional<Solution> ReadSolution(const std::int32_t* words, std::size_t count);

}  // namespace qv::solver
