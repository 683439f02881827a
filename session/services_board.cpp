#include "session/services_board.h"

#include <algorithm>

namespace qv {
namespace {

// By rank, entries of one rank in the answer's order. Insertion, as a board's answer holds a few
// dozen entries at most and mostly in order already: smaller to download than std::stable_sort.
void SortByRank(std::vector<BoardEntry>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // `j` walks back to the slot entry i belongs in, and the rotation moves it there, shifting
        // those between up by one. Ranks 1, 3, 2 stop at j = 1 and become 1, 2, 3. The strict
        // comparison keeps equal ranks in their order.
        std::size_t j = i;
        for (; j > 0 && entries[i].rank < entries[j - 1].rank; --j) {}
        std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(j), entries.begin() + static_cast<std::ptrdiff_t>(i),
                    entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

}  // namespace

std::optional<std::vector<BoardEntry>> ParseBoardAnswer(const std::string& body, const std::string& leaderboardId) {
    std::optional<std::vector<BoardEntry>> read = messages::ReadBoardAnswer(body, leaderboardId);
    if (!read) return std::nullopt;
    std::vector<BoardEntry>& entries = *read;
    // The top and the entries around the player may overlap.
    SortByRank(entries);
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const BoardEntry& a, const BoardEntry& b) { return a.rank == b.rank && a.player == b.player; }),
                  entries.end());
    return entries;
}

LeaderboardView BoardView(const std::string& leaderboardId, const std::vector<BoardEntry>& entries,
                          const std::string& player) {
    LeaderboardView view{leaderboardId, {}, {}, {}};
    auto row = [&](const BoardEntry& e) { view.rows.push_back({e.rank, e.name, e.score, e.player == player}); };
    const std::size_t top = std::min(entries.size(), LeaderboardScreen::kMostRows);
    for (std::size_t k = 0; k < top; ++k) row(entries[k]);
    const auto own = std::find_if(entries.begin(), entries.end(), [&](const BoardEntry& e) { return e.player == player; });
    const std::size_t at = static_cast<std::size_t>(own - entries.begin());
    if (own == entries.end() || at < top) return view;
    // Below the top: the player's row between its neighbours, as many as the answer holds.
    const std::size_t side = LeaderboardScreen::kAroundRows / 2;
    const std::size_t first = std::max(top, at >= side ? at - side : 0);
    const std::size_t last = std::min(entries.size(), at + side + 1);
    for (std::size_t k = first; k < last; ++k) row(entries[k]);
    return view;
}

std::string UnsentNote(std::int64_t score) {
    return "Your best of " + std::to_string(score) + (score == 1 ? " move" : " moves") + " is waiting to be sent";
}

std::string AtParNote(std::int64_t par, std::int64_t atPar) {
    const std::string moves = " (" + std::to_string(par) + (par == 1 ? " move)" : " moves)");
    if (atPar == 0) return "No one has solved it at par" + moves + " yet";
    return std::to_string(atPar) + (atPar == 1 ? " player" : " players") + " solved it at par" + moves;
}

}  // namespace qv
