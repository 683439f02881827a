#include "services/store/sql_storage.h"

#include <array>
#include <charconv>
#include <iostream>
#include <memory>
#include <unordered_map>

#include "content/utf8.h"
#include "services/names/player_names.h"
#include "services/store/batch_ranks.h"
#include "services/store/group_commit_writer.h"

namespace qv::services {

std::int64_t NumberIn(const std::optional<std::string>& text) {
    std::int64_t value = 0;
    if (!text) throw StorageError("the database gave no value where a number belongs");
    const auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (problem != std::errc() || end != text->data() + text->size())
        throw StorageError("the database gave \"" + *text + "\" where a number belongs");
    return value;
}

namespace {

// Runs `work` in one transaction, rolled back when it throws.
template <class Work>
auto InTransaction(SqlConnection& connection, bool writes, Work&& work) {
    // Begin stays outside the try: when it fails, there is no transaction to roll back.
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
    return SubmitResult{SubmitOutcome::Repeated, {static_cast<int>(NumberIn(row[1])), static_cast<int>(NumberIn(row[2])), NumberIn(row[3])}};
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

// Name changes and named players take turns (on PostgreSQL; SQLite's writes do anyway), so that
// two cannot both find a name free. A leaderboard whose id hashes alike only waits.
constexpr const char* kNamesLock = "quorvel players' names";

RenameOutcome Renamed(SqlConnection& db, PlayerId player, const std::string& name, const std::string& key) {
    db.LockBoard(kNamesLock);
    if (!key.empty()) {
        const std::vector<SqlRow> holder = db.Run(Query::PlayerOfName, {key});
        if (!holder.empty() && NumberIn(holder[0][0]) != player) return RenameOutcome::Taken;
    }
    return db.Run(Query::RenamePlayer, {name, key, player}).empty() ? RenameOutcome::NoSuchPlayer : RenameOutcome::Renamed;
}

// Whether a name kept before names had keys may keep its key: readable, and neither another's
// nor another player's default.
bool KeepsItsName(SqlConnection& db, PlayerId player, const std::string& name, const std::string& key) {
    if (name.empty() || key.empty() || !IsValidUtf8(name) || UnreadableName(name)) return false;
    const std::optional<long long> number = DefaultNameNumber(key);
    if (number && *number != player) return false;
    return db.Run(Query::PlayerOfName, {key}).empty();
}

}  // namespace

SqlStorage::SqlStorage(const ConnectionPool::Opener& open, int connections, Writes writes) : pool_(open, connections) {
    KeyOldNames();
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
        ranks_->Add(row.at(0).value_or(""), {static_cast<int>(NumberIn(row.at(2))), NumberIn(row.at(3)), NumberIn(row.at(1))});
}

// Players kept before names had keys get theirs, the first to take a name keeping it; a later
// player with the same name (case aside), or with one no one could read, keeps everything but
// the name and shows as "Player ID" again.
void SqlStorage::KeyOldNames() {
    int unnamed = 0;
    Write([&](SqlConnection& db) {
        unnamed = 0;
        db.LockBoard(kNamesLock);
        for (const SqlRow& row : db.Run(Query::UnkeyedNames, {})) {
            const PlayerId player = NumberIn(row.at(0));
            const std::string name = row.at(1).value_or("");
            const std::string key = IsValidUtf8(name) ? NameKey(name) : "";
            const bool keeps = KeepsItsName(db, player, name, key);
            unnamed += !keeps && !name.empty();
            db.Run(Query::RenamePlayer, {keeps ? name : "", keeps ? key : "", player});
        }
    });
    if (unnamed > 0)
        std::cerr << "quorvel-services: " << unnamed << " players kept from before names were compared had a name another "
                  << "player took first (case aside) or an unreadable one; they show as \"Player ID\" again\n";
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
    const std::int64_t seq = NumberIn(added[0][0]);
    db.Run(Query::KeepBest, {s.leaderboard, s.player, std::int64_t{s.score}, seq});
    const std::vector<SqlRow> best = db.Run(Query::BestOf, {s.leaderboard, s.player});
    if (best.empty()) throw StorageError("the player's best was not kept");
    const RankKey kept{static_cast<int>(NumberIn(best[0][0])), NumberIn(best[0][1]), s.player};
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

std::optional<PlayerId> SqlStorage::AddPlayer(const std::string& name, const std::string& tokenHash) {
    const std::string key = NameKey(name);
    std::optional<PlayerId> player;
    Write([&](SqlConnection& db) {
        player.reset();
        if (!key.empty()) db.LockBoard(kNamesLock);
        const std::vector<SqlRow> added = db.Run(Query::AddPlayer, {name, tokenHash, key});
        if (!added.empty()) player = NumberIn(added[0][0]);
    });
    return player;
}

RenameOutcome SqlStorage::RenamePlayer(PlayerId player, const std::string& name) {
    const std::string key = NameKey(name);
    RenameOutcome outcome = RenameOutcome::NoSuchPlayer;
    Write([&](SqlConnection& db) { outcome = Renamed(db, player, name, key); });
    return outcome;
}

std::optional<PlayerId> SqlStorage::PlayerOfToken(const std::string& tokenHash) {
    return OnConnection([&](SqlConnection& db) -> std::optional<PlayerId> {
        const std::vector<SqlRow> rows = db.Run(Query::PlayerOfToken, {tokenHash});
        if (rows.empty()) return std::nullopt;
        return NumberIn(rows[0][0]);
    });
}

void SqlStorage::CatchUp(SqlConnection& db, const std::string& board) {
    if (!sharedDatabase_) return;
    std::vector<RankKey> moved;
    for (const SqlRow& row : db.Run(Query::BestsSince, {board, ranks_->LastSeq(board)}))
        moved.push_back({static_cast<int>(NumberIn(row.at(1))), NumberIn(row.at(2)), NumberIn(row.at(0))});
    ranks_->Merge(board, moved);
}

// One transaction under the board's lock: the index caught up with what other servers committed,
// the batch's answers counted in it, and the batch recorded with them in one round trip.
void SqlStorage::RunBoardBatch(std::vector<BatchedSubmission>& batch) {
    try {
        if (RecordTogether(batch)) return;
    } catch (const StorageError&) {
        // A submission the database refused took the batch with it. A database lost fails them
        // all; so does one alone.
        if (batch.size() == 1) throw;
    }
    // Each on its own, so that only one refused fails, and one the index misjudged (a
    // submission sent again) misleads no other.
    for (BatchedSubmission& one : batch) {
        std::vector<BatchedSubmission> alone{{one.submission, {}, nullptr}};
        try {
            if (!RecordTogether(alone)) {
                // The index itself was behind the database: read the board again.
                ranks_->Forget(one.submission->leaderboard);
                if (!RecordTogether(alone)) throw StorageError("the board's ranks disagree with the database");
            }
            one = alone[0];
        } catch (const StorageError&) {
            one.failure = std::current_exception();
        }
    }
}

bool SqlStorage::RecordTogether(std::vector<BatchedSubmission>& batch) {
    const std::string& board = batch.at(0).submission->leaderboard;
    std::vector<const Submission*> submissions;
    for (const BatchedSubmission& one : batch) submissions.push_back(one.submission);
    std::optional<BatchRanks> ranks;
    const bool kept = OnConnection([&](SqlConnection& db) {
        db.Begin(true);
        try {
            db.LockBoard(board);
            CatchUp(db, board);
            ranks.emplace(*ranks_, batch);
            const std::optional<std::vector<SqlRow>> rows = db.RecordSubmissions(board, submissions, ranks->Foreseen());
            if (!rows) throw StorageError("the database has no statement to record submissions");
            if (!ranks->Settle(batch, *rows)) {
                db.Rollback();
                return false;
            }
            db.Commit();
            return true;
        } catch (...) {
            db.Rollback();
            throw;
        }
    });
    // Only once committed; a commit whose outcome is unknown leaves it to the next catch-up.
    if (kept) ranks_->Apply(ranks->Changes());
    return kept;
}

SubmitResult SqlStorage::Submit(const Submission& s) {
    if (boardBatches_) return boardBatches_->Submit(s);
    SubmitResult result;
    Write([&](SqlConnection& db) { result = CountedWithIndex(db, s); });
    return result;
}

void SqlStorage::SubmitThen(const Submission& s, SubmitDone done) {
    if (boardBatches_) return boardBatches_->SubmitThen(s, std::move(done));
    auto result = std::make_shared<SubmitResult>();
    writer_->WriteThen([this, s, result](SqlConnection& db) { *result = CountedWithIndex(db, s); },
                       [result, done = std::move(done)](std::exception_ptr failure) { done(*result, failure); });
}

std::vector<BoardEntry> SqlStorage::Named(SqlConnection& db, const std::vector<RankedKey>& ranked) {
    std::vector<std::int64_t> players;
    for (const RankedKey& one : ranked) players.push_back(one.key.player);
    std::unordered_map<std::int64_t, std::string> names;
    for (const SqlRow& row : db.NamesOf(players)) names[NumberIn(row.at(0))] = row.at(1).value_or("");
    std::vector<BoardEntry> entries;
    for (const RankedKey& one : ranked) entries.push_back({one.rank, one.key.player, names[one.key.player], one.key.score});
    return entries;
}

std::vector<BoardEntry> SqlStorage::Ranks(const std::string& leaderboard, std::int64_t first, int count) {
    if (first < 1 || count < 1) return {};
    return OnConnection([&](SqlConnection& db) {
        CatchUp(db, leaderboard);
        std::vector<RankedKey> ranked;
        std::int64_t rank = first;
        for (const RankKey& key : ranks_->Page(leaderboard, first, count)) ranked.push_back({rank++, key});
        return Named(db, ranked);
    });
}

std::vector<BoardEntry> SqlStorage::TopAndAround(const std::string& leaderboard, int top, std::optional<PlayerId> player, int span) {
    return OnConnection([&](SqlConnection& db) {
        CatchUp(db, leaderboard);
        return Named(db, ranks_->TopAndAround(leaderboard, top, player, span));
    });
}

std::optional<std::int64_t> SqlStorage::RankOf(const std::string& leaderboard, PlayerId player) {
    if (sharedDatabase_) OnConnection([&](SqlConnection& db) {
        CatchUp(db, leaderboard);
        return true;
    });
    return ranks_->RankOf(leaderboard, player);
}

// One count in the index: every best ranks ahead of the first key a score one higher could have.
std::int64_t SqlStorage::CountAtMost(const std::string& leaderboard, int score) {
    if (sharedDatabase_) OnConnection([&](SqlConnection& db) {
        CatchUp(db, leaderboard);
        return true;
    });
    return ranks_->CountAhead(leaderboard, RankKey{score + 1, 0, 0}, {});
}

}  // namespace qv::services
