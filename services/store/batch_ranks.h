// The answers of one board's batch, counted in the rank index before the database records the
// batch, so that each submission is stored with its answer in one statement. The index is
// caught up under the board's lock: it holds every best the database does, so it foresees what
// each submission does to its player's best. The database's rows then confirm it, or the batch
// is taken back and its submissions recorded one at a time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/store/board_batches.h"
#include "services/store/rank_index.h"
#include "services/store/sql_connection.h"

namespace qv::services {

class BatchRanks {
public:
    BatchRanks(const RankIndex& ranks, const std::vector<BatchedSubmission>& batch);

    // {best, rank} of each submission, in order, as answered when it is recorded now.
    std::vector<std::array<std::int64_t, 2>> Foreseen() const;
    // Each submission's result from the database's row for it (see
    // SqlConnection::RecordSubmissions); false when a row differs from what was foreseen, and
    // nothing of the batch may be kept.
    bool Settle(std::vector<BatchedSubmission>& batch, const std::vector<SqlRow>& rows);
    // The bests the batch moved, once settled.
    const std::vector<RankChange>& Changes() const { return changes_; }

private:
    struct Guess {
        ScoreAnswer answer;
        std::optional<std::size_t> change;  // in changes_, when the submission moves its best
    };
    std::vector<Guess> foreseen_;
    std::vector<RankChange> changes_;
};

}  // namespace qv::services
