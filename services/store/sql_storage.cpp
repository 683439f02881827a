#include "services/store/sql_storage.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include "services/store/group_commit_writer.h"

namespace qv::services {

namespace {

std::int64_t Number(const std::optional<std::string>& text) {
    std::int64_t value = 0;
    if (!text) throw StorageError("the database gave no value where a number belongs");
    const auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (problem != std::errc() || end != text->data() + text->size())
        throw StorageError("the database gave \"" + *text + "\" where a number belongs");
    return value;
}

// Runs `work` in one transaction, rolled back when it throws.
template <class Work>
auto InTransaction(SqlConnection& connection, bool writes, Work&& work) {
    connection.Begin(writes);
    try {
        auto result = work();
        connection.Commit();
        return result;
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

// A submission id the player used before: its first answer, or a conflict.
SubmitResult Repeated(SqlConnection& db, const Submission& s) {
    const std::vector<SqlRow> before = db.Run(Query::FindSubmission, {s.player, s.id});
    if (before.empty()) throw StorageError("a submission that was there is gone");
    const SqlRow& row = before[0];
    if (row[0] != s.digest) return SubmitResult{SubmitOutcome::Conflict, {}};
    return SubmitResult{SubmitOutcome::Repeated, {static_cast<int>(Number(row[1])), static_cast<int>(Number(row[2])), Number(row[3])}};
}

// The rank of the player's best `kept`, counted in the index with the writes of the batch under
// way (`pending`) made, which the best joins when it moved.
ScoreAnswer RankedAnswer(const RankIndex& ranks, const std::string& board, int score, const RankKey& kept,
                         std::vector<RankChange>& pending) {
    const ScoreAnswer answer{score, kept.score, ranks.CountAhead(board, kept, pending) + 1};
    const std::optional<RankKey> before = ranks.KeyOf(board, kept.player, pending);
    if (before != kept) pending.push_back({board, before, kept});
    return answer;
}

// A submission of the batch sent again while its first was in the same batch: the first's answer,
// which is not stored yet.
std::optional<ScoreAnswer> AnsweredInBatch(const std::vector<BatchedSubmission>& batch, std::size_t upTo) {
    const Submission& s = *batch[upTo].submission;
    for (std::size_t k = 0; k < upTo; ++k)
        if (batch[k].submission->player == s.player && batch[k].submission->id == s.id && !batch[k].failure &&
            batch[k].result.outcome == SubmitOutcome::Recorded)
            return batch[k].result.answer;
    return std::nullopt;
}

}  // namespace

SqlStorage::SqlStorage(const ConnectionPool::Opener& open, int connections, Writes writes) : pool_(open, connections) {
    LoadRanks();
    if (writes != Writes::GroupCommit) {
        sharedDatabase_ = true;
        boardBatches_ = std::make_unique<BoardBatches>([this](std::vector<BatchedSubmission>& batch) { RunBoardBatch(batch); });
        return;
    }
    writer_ = std::make_unique<GroupCommitWriter>(open(), static_cast<BatchObserver*>(this));
}

void SqlStorage::LoadRanks() {
    ranks_ = std::make_unique<RankIndex>();
    ConnectionPool::Lease db = pool_.Take();
    for (const SqlRow& row : db->Run(Query::AllBests, {}))
        ranks_->Add(row.at(0).value_or(""), {static_cast<int>(Number(row.at(2))), Number(row.at(3)), Number(row.at(1))});
}

void SqlStorage::BatchCommitted() {
    ranks_->Apply(pending_);
    pending_.clear();
}

// Counts the submission once, in the writer's transaction, with the rank from the index: the
// entries ahead counted in O(log N).
SubmitResult SqlStorage::CountedWithIndex(SqlConnection& db, const Submission& s) {
    const std::vector<SqlRow> added = db.Run(Query::AddSubmission, {s.player, s.id, s.leaderboard, std::int64_t{s.score}, s.digest});
    if (added.empty()) return Repeated(db, s);
    const std::int64_t seq = Number(added[0][0]);
    db.Run(Query::KeepBest, {s.leaderboard, s.player, std::int64_t{s.score}, seq});
    const std::vector<SqlRow> best = db.Run(Query::BestOf, {s.leaderboard, s.player});
    if (best.empty()) throw StorageError("the player's best was not kept");
    const RankKey kept{static_cast<int>(Number(best[0][0])), Number(best[0][1]), s.player};
    const ScoreAnswer answer = RankedAnswer(*ranks_, s.leaderboard, s.score, kept, pending_);
    db.Run(Query::AnswerSubmission, {std::int64_t{answer.best}, answer.rank, seq});
    return {SubmitOutcome::Recorded, answer};
}

template <class Work>
auto SqlStorage::OnConnection(Work&& work) {
    {
        ConnectionPool::Lease db = pool_.Take();
        try {
            return work(*db);
        } catch (const StorageError&) {
            if (!db.reused() || !db->Broken()) throw;
        }
    }
    pool_.DropIdle();
    ConnectionPool::Lease db = pool_.Take();
    return work(*db);
}

void SqlStorage::Write(const WriteWork& work) {
    if (writer_) return writer_->Write(work);
    OnConnection([&](SqlConnection& db) {
        InTransaction(db, true, [&] {
            work(db);
            return true;
        });
        return true;
    });
}

void SqlStorage::Ping() {
    OnConnection([](SqlConnection& db) {
        db.CheckFile();
        return db.Run(Query::Ping, {});
    });
}

PlayerId SqlStorage::AddPlayer(const std::string& name, const std::string& tokenHash) {
    PlayerId player = 0;
    Write([&](SqlConnection& db) { player = Number(db.Run(Query::AddPlayer, {name, tokenHash}).at(0)[0]); });
    return player;
}

std::optional<PlayerId> SqlStorage::PlayerOfToken(const std::string& tokenHash) {
    return OnConnection([&](SqlConnection& db) -> std::optional<PlayerId> {
        const std::vector<SqlRow> rows = db.Run(Query::PlayerOfToken, {tokenHash});
        if (rows.empty()) return std::nullopt;
        return Number(rows[0][0]);
    });
}

void SqlStorage::CatchUp(SqlConnection& db, const std::string& board) {
    if (!sharedDatabase_) return;
    std::vector<RankKey> moved;
    for (const SqlRow& row : db.Run(Query::BestsSince, {board, ranks_->LastSeq(board)}))
        moved.push_back({static_cast<int>(Number(row.at(1))), Number(row.at(2)), Number(row.at(0))});
    ranks_->Merge(board, moved);
}

// The outcome of one submission as the database recorded it, its rank counted here.
void SqlStorage::Answer(std::vector<BatchedSubmission>& batch, std::size_t k, const SqlRow& row,
                        std::vector<RankChange>& pending, std::vector<std::array<std::int64_t, 3>>& answers) const {
    BatchedSubmission& one = batch[k];
    const Submission& s = *one.submission;
    if (row.size() != 7 || !row[0]) throw StorageError("the database recorded a submission without an outcome");
    const std::string& outcome = *row[0];
    one.failure = nullptr;
    if (outcome == "failed") {
        one.failure = std::make_exception_ptr(StorageError("postgresql: counting a submission: " + row[6].value_or("no reason given")));
    } else if (outcome == "conflict") {
        one.result = {SubmitOutcome::Conflict, {}};
    } else if (outcome == "repeated") {
        const std::optional<ScoreAnswer> first =
            row[5] ? ScoreAnswer{static_cast<int>(Number(row[2])), static_cast<int>(Number(row[3])), Number(row[5])}
                   : AnsweredInBatch(batch, k);
        if (!first) throw StorageError("a submission sent again has no answer of its first");
        one.result = {SubmitOutcome::Repeated, *first};
    } else if (outcome == "recorded") {
        const RankKey kept{static_cast<int>(Number(row[3])), Number(row[4]), s.player};
        one.result = {SubmitOutcome::Recorded, RankedAnswer(*ranks_, s.leaderboard, s.score, kept, pending)};
        answers.push_back({Number(row[1]), std::int64_t{one.result.answer.best}, one.result.answer.rank});
    } else {
        throw StorageError("the database recorded a submission as \"" + outcome + "\"");
    }
}

// One transaction under the board's lock: the index caught up with what other servers committed,
// the batch recorded in one round trip, its ranks counted in the index and stored in another.
void SqlStorage::RunBoardBatch(std::vector<BatchedSubmission>& batch) {
    const std::string& board = batch.at(0).submission->leaderboard;
    std::vector<const Submission*> submissions;
    for (const BatchedSubmission& one : batch) submissions.push_back(one.submission);
    std::vector<RankChange> pending;
    OnConnection([&](SqlConnection& db) {
        pending.clear();
        InTransaction(db, true, [&] {
            db.LockBoard(board);
            CatchUp(db, board);
            const std::optional<std::vector<SqlRow>> rows = db.RecordSubmissions(board, submissions);
            if (!rows) throw StorageError("the database has no statement to record submissions");
            std::vector<std::array<std::int64_t, 3>> answers;
            for (std::size_t k = 0; k < batch.size(); ++k) Answer(batch, k, (*rows)[k], pending, answers);
            db.StoreAnswers(answers);
            return true;
        });
        return true;
    });
    // Only once committed; a commit whose outcome is unknown leaves it to the next catch-up.
    ranks_->Apply(pending);
}

SubmitResult SqlStorage::Submit(const Submission& s) {
    if (boardBatches_) return boardBatches_->Submit(s);
    SubmitResult result;
    Write([&](SqlConnection& db) { result = CountedWithIndex(db, s); });
    return result;
}

std::vector<BoardEntry> SqlStorage::Ranks(const std::string& leaderboard, std::int64_t first, int count) {
    if (first < 1 || count < 1) return {};
    return OnConnection([&](SqlConnection& db) {
        CatchUp(db, leaderboard);
        const std::vector<RankKey> page = ranks_->Page(leaderboard, first, count);
        std::vector<std::int64_t> players;
        for (const RankKey& key : page) players.push_back(key.player);
        std::unordered_map<std::int64_t, std::string> names;
        for (const SqlRow& row : db.NamesOf(players)) names[Number(row.at(0))] = row.at(1).value_or("");
        std::vector<BoardEntry> entries;
        std::int64_t rank = first;
        for (const RankKey& key : page) entries.push_back({rank++, key.player, names[key.player], key.score});
        return entries;
    });
}

std::optional<std::int64_t> SqlStorage::RankOf(const std::string& leaderboard, PlayerId player) {
    if (sharedDatabase_) OnConnection([&](SqlConnection& db) {
        CatchUp(db, leaderboard);
        return true;
    });
    return ranks_->RankOf(leaderboard, player);
}

}  // namespace qv::services
