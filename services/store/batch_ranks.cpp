#include "services/store/batch_ranks.h"

#include <limits>

namespace qv::services {

namespace {

// A best moved by the batch takes its real seq only from the database; until then one above
// every seq the board holds, in the order of the batch: later than every best already there.
constexpr std::int64_t kSeqsOfTheBatch = std::numeric_limits<std::int64_t>::max() / 2;

}  // namespace

BatchRanks::BatchRanks(const RankIndex& ranks, const std::vector<BatchedSubmission>& batch) {
    for (std::size_t k = 0; k < batch.size(); ++k) {
        const Submission& s = *batch[k].submission;
        const std::optional<RankKey> before = ranks.KeyOf(s.leaderboard, s.player, changes_);
        Guess one;
        RankKey kept = before.value_or(RankKey{});
        if (!before || s.score < before->score) {
            kept = {s.score, kSeqsOfTheBatch + static_cast<std::int64_t>(k), s.player};
            one.change = changes_.size();
            changes_.push_back({s.leaderboard, before, kept});
        }
        one.answer = {s.score, kept.score, ranks.CountAhead(s.leaderboard, kept, changes_) + 1};
        foreseen_.push_back(one);
    }
}

std::vector<std::array<std::int64_t, 2>> BatchRanks::Foreseen() const {
    std::vector<std::array<std::int64_t, 2>> answers;
    for (const auto& one : foreseen_) answers.push_back({std::int64_t{one.answer.best}, one.answer.rank});
    return answers;
}

bool BatchRanks::Settle(std::vector<BatchedSubmission>& batch, const std::vector<SqlRow>& rows) {
    if (rows.size() != batch.size()) throw StorageError("the database recorded a batch without a row for each");
    for (std::size_t k = 0; k < batch.size(); ++k) {
        const SqlRow& row = rows[k];
        const Guess& one = foreseen_[k];
        if (row.size() != 6 || !row[0]) throw StorageError("the database recorded a submission without an outcome");
        const std::string& outcome = *row[0];
        batch[k].failure = nullptr;
        if (outcome == "recorded") {
            if ((row[5] == "t") != one.change.has_value()) return false;
            if (one.change) changes_[*one.change].after.seq = NumberIn(row[1]);
            batch[k].result = {SubmitOutcome::Recorded, one.answer};
            continue;
        }
        // Not recorded: foreseen moving a best, it misled the ranks of those after it.
        if (one.change && k + 1 < batch.size()) return false;
        if (outcome == "conflict")
            batch[k].result = {SubmitOutcome::Conflict, {}};
        else if (outcome == "repeated")
            batch[k].result = {SubmitOutcome::Repeated,
                               {static_cast<int>(NumberIn(row[2])), static_cast<int>(NumberIn(row[3])), NumberIn(row[4])}};
        else
            throw StorageError("the database recorded a submission as \"" + outcome + "\"");
    }
    // Those not recorded moved nothing.
    std::vector<RankChange> kept;
    for (std::size_t k = 0; k < batch.size(); ++k)
        if (foreseen_[k].change && batch[k].result.outcome == SubmitOutcome::Recorded) kept.push_back(changes_[*foreseen_[k].change]);
    changes_ = std::move(kept);
    return true;
}

}  // namespace qv::services
