/*
 * Keeps each board's bests twice: by player in a hash map, and in rank order in a tree that counts
 * the keys ahead of a given one. Put writes both, so that they hold the same keys. Writers take
 * the mutex alone and readers share it; Put, Find and AddPage take no lock and rely on their
 * caller's. Uncommitted changes stay outside: KeyOf and CountAhead lay the caller's `pending` over
 * the committed state.
 */
#include "services/store/rank_index.h"

#include <algorithm>
#include <mutex>

namespace qv::services {

void RankIndex::Add(const std::string& board, const RankKey& key) {
    std::unique_lock lock(mutex_);
    Put(board, key);
}

void RankIndex::Apply(std::span<const RankChange> changes) {
    // One lock for the whole batch, so no reader sees part of it.
    std::unique_lock lock(mutex_);
    for (const RankChange& change : changes) Put(change.board, change.after);
}

void RankIndex::Merge(const std::string& board, std::span<const RankKey> bests) {
    // A catch-up that found nothing new returns before the exclusive lock, which would hold up
    // readers.
    if (bests.empty()) return;
    std::unique_lock lock(mutex_);
    for (const RankKey& best : bests) Put(board, best);
}

void RankIndex::Forget(const std::string& board) {
    std::unique_lock lock(mutex_);
    // `lastSeq` goes too, so LastSeq gives 0 and the next catch-up reads the whole board.
    boards_.erase(board);
}

std::int64_t RankIndex::LastSeq(const std::string& board) const {
    std::shared_lock lock(mutex_);
    const Board* entries = Find(board);
    return entries ? entries->lastSeq : 0;
}

// A player's best only ever moves to a later seq: one held already, or newer, stays.
void RankIndex::Put(const std::string& board, const RankKey& best) {
    Board& entries = boards_[board];
    const auto [held, added] = entries.bests.try_emplace(best.player, best);
    if (!added) {
        if (held->second.seq >= best.seq) return;
        // The tree finds an entry by its full key, so the old one must go before `held` is
        // overwritten; left in, it would count the player twice.
        entries.order.erase(held->second);
        held->second = best;
    }
    entries.order.insert(best);
    // Bests may be merged in any order, so the last one put need not have the highest seq.
    entries.lastSeq = std::max(entries.lastSeq, best.seq);
}

const RankIndex::Board* RankIndex::Find(const std::string& board) const {
    const auto found = boards_.find(board);
    return found == boards_.end() ? nullptr : &found->second;
}

std::optional<RankKey> RankIndex::KeyOf(const std::string& board, PlayerId player, std::span<const RankChange> pending) const {
    // Read from the back, since a player's latest pending change overrides earlier ones.
    for (auto change = pending.rbegin(); change != pending.rend(); ++change)
        if (change->board == board && change->after.player == player) return change->after;
    std::shared_lock lock(mutex_);
    const Board* entries = Find(board);
    if (!entries) return std::nullopt;
    const auto found = entries->bests.find(player);
    if (found == entries->bests.end()) return std::nullopt;
    return found->second;
}

std::int64_t RankIndex::CountAhead(const std::string& board, const RankKey& key, std::span<const RankChange> pending) const {
    std::int64_t ahead = 0;
    {
        std::shared_lock lock(mutex_);
        // Counts the keys strictly less than `key`, which need not be in the tree itself.
        if (const Board* entries = Find(board)) ahead = static_cast<std::int64_t>(entries->order.order_of_key(key));
    }
    // Each pending change adds its new best and takes away the one it replaced.
    for (const RankChange& change : pending) {
        if (change.board != board) continue;
        // With 3 committed bests ahead of score 12, a pending move from 15 to 10 makes 4, while
        // one from 11 to 10 adds one and takes one away, leaving 3.
        if (change.after < key) ++ahead;
        if (change.before && *change.before < key) --ahead;
    }
    return ahead;
}

std::optional<std::int64_t> RankIndex::RankOf(const std::string& board, PlayerId player) const {
    std::shared_lock lock(mutex_);
    const Board* entries = Find(board);
    if (!entries) return std::nullopt;
    const auto found = entries->bests.find(player);
    if (found == entries->bests.end()) return std::nullopt;
    return static_cast<std::int64_t>(entries->order.order_of_key(found->second)) + 1;
}

std::vector<RankKey> RankIndex::Page(const std::string& board, std::int64_t first, int count) const {
    std::vector<RankKey> page;
    std::shared_lock lock(mutex_);
    const Board* entries = Find(board);
    // `first` is known to be at least 1 before the cast, which would turn a negative into a huge
    // number.
    if (!entries || first < 1 || count < 1 || static_cast<std::size_t>(first) > entries->order.size()) return page;
    for (auto at = entries->order.find_by_order(static_cast<std::size_t>(first - 1));
         at != entries->order.end() && static_cast<int>(page.size()) < count; ++at)
        page.push_back(*at);
    return page;
}

void RankIndex::AddPage(const Board& entries, std::int64_t first, std::int64_t last, std::vector<RankedKey>& page) {
    const auto size = static_cast<std::int64_t>(entries.order.size());
    if (first > size || first > last) return;
    std::int64_t rank = first;
    for (auto at = entries.order.find_by_order(static_cast<std::size_t>(first - 1)); at != entries.order.end() && rank <= last; ++at)
        page.push_back({rank++, *at});
}

std::vector<RankedKey> RankIndex::TopAndAround(const std::string& board, int top, std::optional<PlayerId> player, int span) const {
    std::vector<RankedKey> page;
    std::shared_lock lock(mutex_);
    const Board* entries = Find(board);
    if (!entries || top < 1) return page;
    AddPage(*entries, 1, top, page);
    if (!player) return page;
    const auto found = entries->bests.find(*player);
    if (found == entries->bests.end()) return page;
    // Counted here because calling RankOf would lock the mutex a second time on this thread.
    const auto rank = static_cast<std::int64_t>(entries->order.order_of_key(found->second)) + 1;
    // Starting no earlier than `top + 1` avoids repeats: with top 10 and span 2, rank 12 adds 11
    // to 14.
    if (rank > top) AddPage(*entries, std::max<std::int64_t>(top + 1, rank - span), rank + span, page);
    return page;
}

}  // namespace qv::services
