#include "services/store/sql_storage.h"

#include <charconv>
#include <iostream>

#include "content/utf8.h"
#include "services/names/player_names.h"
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

ScoreAnswer RecordedAnswer(SqlConnection& db, const Submission& s, std::int64_t seq) {
    db.Run(Query::KeepBest, {s.leaderboard, s.player, std::int64_t{s.score}, seq});
    const std::vector<SqlRow> best = db.Run(Query::BestOf, {s.leaderboard, s.player});
    if (best.empty()) throw StorageError("the player's best was not kept");
    const std::int64_t bestScore = Number(best[0][0]);
    const std::int64_t ahead = Number(db.Run(Query::CountAhead, {s.leaderboard, bestScore, Number(best[0][1])})[0][0]);
    const ScoreAnswer answer{s.score, static_cast<int>(bestScore), ahead + 1};
    db.Run(Query::AnswerSubmission, {std::int64_t{answer.best}, answer.rank, seq});
    return answer;
}

// A submission id the player used before: its first answer, or a conflict.
SubmitResult Repeated(SqlConnection& db, const Submission& s) {
    const std::vector<SqlRow> before = db.Run(Query::FindSubmission, {s.player, s.id});
    if (before.empty()) throw StorageError("a submission that was there is gone");
    const SqlRow& row = before[0];
    if (row[0] != s.digest) return SubmitResult{SubmitOutcome::Conflict, {}};
    return SubmitResult{SubmitOutcome::Repeated, {static_cast<int>(Number(row[1])), static_cast<int>(Number(row[2])), Number(row[3])}};
}

// Counts the submission once, in the caller's transaction.
SubmitResult Counted(SqlConnection& db, const Submission& s) {
    // Before the submission takes its place in the order of arrival.
    db.LockBoard(s.leaderboard);
    const std::vector<SqlRow> added = db.Run(Query::AddSubmission, {s.player, s.id, s.leaderboard, std::int64_t{s.score}, s.digest});
    if (!added.empty()) return SubmitResult{SubmitOutcome::Recorded, RecordedAnswer(db, s, Number(added[0][0]))};
    return Repeated(db, s);
}

std::optional<SubmitResult> CountedInOne(SqlConnection& db, const Submission& s) {
    const std::optional<SqlRow> row = db.CountSubmission({s.player, s.id, s.leaderboard, std::int64_t{s.score}, s.digest});
    if (!row) return std::nullopt;
    if (row->size() != 5 || !(*row)[0]) throw StorageError("the database counted a submission without an outcome");
    const std::string& outcome = *(*row)[0];
    if (outcome == "failed") throw StorageError("postgresql: counting a submission: " + (*row)[4].value_or("no reason given"));
    if (outcome == "conflict") return SubmitResult{SubmitOutcome::Conflict, {}};
    const ScoreAnswer answer{static_cast<int>(Number((*row)[1])), static_cast<int>(Number((*row)[2])), Number((*row)[3])};
    return SubmitResult{outcome == "recorded" ? SubmitOutcome::Recorded : SubmitOutcome::Repeated, answer};
}

// Name changes and named players take turns (on PostgreSQL; SQLite's writes do anyway), so that
// two cannot both find a name free. A leaderboard whose id hashes alike only waits.
constexpr const char* kNamesLock = "quorvel players' names";

RenameOutcome Renamed(SqlConnection& db, PlayerId player, const std::string& name, const std::string& key) {
    db.LockBoard(kNamesLock);
    if (!key.empty()) {
        const std::vector<SqlRow> holder = db.Run(Query::PlayerOfName, {key});
        if (!holder.empty() && Number(holder[0][0]) != player) return RenameOutcome::Taken;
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

bool Count(SqlConnection& db, BatchedSubmission& one) {
    const std::optional<SubmitResult> result = CountedInOne(db, *one.submission);
    if (!result) throw StorageError("the database has no statement to count a submission in one");
    one.result = *result;
    return true;
}

}  // namespace

SqlStorage::SqlStorage(const ConnectionPool::Opener& open, int connections, Writes writes) : pool_(open, connections) {
    KeyOldNames();
    if (writes != Writes::GroupCommit) {
        boardBatches_ = std::make_unique<BoardBatches>([this](std::vector<BatchedSubmission>& batch) { RunBoardBatch(batch); });
        return;
    }
    LoadRanks();
    writer_ = std::make_unique<GroupCommitWriter>(open(), static_cast<BatchObserver*>(this));
}

void SqlStorage::LoadRanks() {
    ranks_ = std::make_unique<RankIndex>();
    ConnectionPool::Lease db = pool_.Take();
    for (const SqlRow& row : db->Run(Query::AllBests, {}))
        ranks_->Add(row.at(0).value_or(""), {static_cast<int>(Number(row.at(2))), Number(row.at(3)), Number(row.at(1))});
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
            const PlayerId player = Number(row.at(0));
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

// As Counted, with the rank from the index: the entries ahead counted in O(log N). The change to
// the player's best goes in last, once every statement of the write has run.
SubmitResult SqlStorage::CountedWithIndex(SqlConnection& db, const Submission& s) {
    const std::vector<SqlRow> added = db.Run(Query::AddSubmission, {s.player, s.id, s.leaderboard, std::int64_t{s.score}, s.digest});
    if (added.empty()) return Repeated(db, s);
    const std::int64_t seq = Number(added[0][0]);
    db.Run(Query::KeepBest, {s.leaderboard, s.player, std::int64_t{s.score}, seq});
    const std::vector<SqlRow> best = db.Run(Query::BestOf, {s.leaderboard, s.player});
    if (best.empty()) throw StorageError("the player's best was not kept");
    const RankKey kept{static_cast<int>(Number(best[0][0])), Number(best[0][1]), s.player};
    const ScoreAnswer answer{s.score, kept.score, ranks_->CountAhead(s.leaderboard, kept, pending_) + 1};
    db.Run(Query::AnswerSubmission, {std::int64_t{answer.best}, answer.rank, seq});
    const std::optional<RankKey> before = ranks_->KeyOf(s.leaderboard, s.player, pending_);
    if (before != kept) pending_.push_back({s.leaderboard, before, kept});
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
        if (!added.empty()) player = Number(added[0][0]);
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
        return Number(rows[0][0]);
    });
}

void SqlStorage::RunBoardBatch(std::vector<BatchedSubmission>& batch) {
    OnConnection([&](SqlConnection& db) {
        // Alone, the call is its own transaction: one round trip.
        if (batch.size() == 1) return Count(db, batch[0]);
        InTransaction(db, true, [&] {
            for (BatchedSubmission& one : batch) {
                try {
                    Count(db, one);
                    one.failure = nullptr;
                } catch (const StorageError&) {
                    // A connection lost fails the whole batch; a submission refused, itself.
                    if (db.Broken()) throw;
                    one.failure = std::current_exception();
                }
            }
            return true;
        });
        return true;
    });
}

SubmitResult SqlStorage::Submit(const Submission& s) {
    if (boardBatches_) return boardBatches_->Submit(s);
    SubmitResult result;
    Write([&](SqlConnection& db) { result = ranks_ ? CountedWithIndex(db, s) : Counted(db, s); });
    return result;
}

std::vector<BoardEntry> SqlStorage::Ranks(const std::string& leaderboard, std::int64_t first, int count) {
    if (first < 1 || count < 1) return {};
    if (ranks_) {
        const std::vector<RankKey> page = ranks_->Page(leaderboard, first, count);
        return OnConnection([&](SqlConnection& db) {
            std::vector<BoardEntry> entries;
            std::int64_t rank = first;
            for (const RankKey& key : page) {
                const std::vector<SqlRow> name = db.Run(Query::NameOf, {key.player});
                entries.push_back({rank++, key.player, name.empty() ? "" : name[0][0].value_or(""), key.score});
            }
            return entries;
        });
    }
    return OnConnection([&](SqlConnection& db) {
        std::vector<BoardEntry> entries;
        std::int64_t rank = first;
        for (const SqlRow& row : db.Run(Query::Ranks, {leaderboard, std::int64_t{count}, first - 1}))
            entries.push_back({rank++, Number(row[0]), row[1].value_or(""), static_cast<int>(Number(row[2]))});
        return entries;
    });
}

std::optional<std::int64_t> SqlStorage::RankOf(const std::string& leaderboard, PlayerId player) {
    if (ranks_) return ranks_->RankOf(leaderboard, player);
    return OnConnection([&](SqlConnection& db) {
        return InTransaction(db, false, [&]() -> std::optional<std::int64_t> {
            const std::vector<SqlRow> best = db.Run(Query::BestOf, {leaderboard, player});
            if (best.empty()) return std::nullopt;
            return 1 + Number(db.Run(Query::CountAhead, {leaderboard, Number(best[0][0]), Number(best[0][1])})[0][0]);
        });
    });
}

}  // namespace qv::services
