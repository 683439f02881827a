// Every board's bests in rank order, kept in memory beside the database: a rank, or the entries
// from a rank on, in O(log N), where the database would count the entries ahead one by one.
// Rebuilt from the database at start. Beside SQLite every write passes through this server; beside
// a database that other servers write too, a board is caught up with the bests that moved since
// the last one it holds (`seq` grows with every best, in the order a board's writes commit).
#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <map>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/store/storage.h"

namespace qv::services {

// Ranked by fewest moves, then by who reached the score first.
struct RankKey {
    int score = 0;
    std::int64_t seq = 0;
    PlayerId player = 0;
    friend auto operator<=>(const RankKey&, const RankKey&) = default;
};

struct RankedKey {
    std::int64_t rank = 0;
    RankKey key;
};

// A player's best moved by a write not yet committed: `before` is gone once it is.
struct RankChange {
    std::string board;
    std::optional<RankKey> before;
    RankKey after;
};

class RankIndex {
public:
    // Loading: a committed best.
    void Add(const std::string& board, const RankKey& key);
    // The committed changes, in the order they were made.
    void Apply(std::span<const RankChange> changes);
    // Committed bests read from the database, in any order, some perhaps held already: a
    // player's best older than the one held is left out.
    void Merge(const std::string& board, std::span<const RankKey> bests);
    // The board as if empty, to be read again from the database.
    void Forget(const std::string& board);
    // The latest `seq` of the board's bests held (0 for none): every later best is yet to come.
    std::int64_t LastSeq(const std::string& board) const;

    // The player's best with `pending` (uncommitted, in order) made after the committed state.
    std::optional<RankKey> KeyOf(const std::string& board, PlayerId player, std::span<const RankChange> pending) const;
    // How many bests rank ahead of `key`, with `pending` made.
    std::int64_t CountAhead(const std::string& board, const RankKey& key, std::span<const RankChange> pending) const;

    // Committed state only.
    std::optional<std::int64_t> RankOf(const std::string& board, PlayerId player) const;
    // The keys of ranks `first` to `first + count - 1`.
    std::vector<RankKey> Page(const std::string& board, std::int64_t first, int count) const;
    // Ranks 1 to `top`, then, when `player` ranks below them, its rank and up to `span` on each
    // side after them: from one state of the board.
    std::vector<RankedKey> TopAndAround(const std::string& board, int top, std::optional<PlayerId> player, int span) const;

private:
    using Tree = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, std::less<RankKey>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    struct Board {
        Tree order;
        std::unordered_map<PlayerId, RankKey> bests;
        std::int64_t lastSeq = 0;
    };
    void Put(const std::string& board, const RankKey& best);
    const Board* Find(const std::string& board) const;
    static void AddPage(const Board& entries, std::int64_t first, std::int64_t last, std::vector<RankedKey>& page);

    mutable std::shared_mutex mutex_;
    std::map<std::string, Board, std::less<>> boards_;
};

}  // namespace qv::services
