// Where players, submissions and boards are kept: one small interface, with SQLite (one file, the
// default) and PostgreSQL (one database shared by several servers) behind it. Every call is one
// transaction of its own; the server holds nothing between requests.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::services {

// The database did not answer, or refused a statement.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using PlayerId = std::int64_t;

struct BoardEntry {
    std::int64_t rank = 0;
    PlayerId player = 0;
    std::string name;  // as the player gave it; empty for none
    int score = 0;
};

// A replayed, solved move list: `digest` stands for its leaderboard and moves, so that a
// submission id sent again can be told apart from one used for other moves.
struct Submission {
    PlayerId player = 0;
    std::string id;
    std::string leaderboard;
    int score = 0;
    std::string digest;
};

struct ScoreAnswer {
    int score = 0;
    int best = 0;
    std::int64_t rank = 0;
    friend bool operator==(const ScoreAnswer&, const ScoreAnswer&) = default;
};

enum class SubmitOutcome {
    Recorded,  // counted now
    Repeated,  // the same submission, counted before: its first answer
    Conflict,  // the player used this id before for other moves
};

struct SubmitResult {
    SubmitOutcome outcome = SubmitOutcome::Recorded;
    ScoreAnswer answer;
};

// Told of a submission's commit: its result, or (non-null) what it failed on.
using SubmitDone = std::function<void(const SubmitResult& result, std::exception_ptr failure)>;

enum class RenameOutcome {
    Renamed,
    Taken,         // another player's name, case and invisible characters aside
    NoSuchPlayer,
};

class Storage {
public:
    virtual ~Storage() = default;

    // Throws StorageError unless the database answers.
    virtual void Ping() = 0;
    // nullopt when another player has the name (as NameKey compares names); "" is the default.
    virtual std::optional<PlayerId> AddPlayer(const std::string& name, const std::string& tokenHash) = 0;
    virtual RenameOutcome RenamePlayer(PlayerId player, const std::string& name) = 0;
    virtual std::optional<PlayerId> PlayerOfToken(const std::string& tokenHash) = 0;
    // Counts the submission once: the player's best on its board, and its rank there, ties going
    // to whoever reached the score first.
    virtual SubmitResult Submit(const Submission& submission) = 0;
    // The same, telling `done` once the submission is on disk, on whichever thread commits it, so
    // that no thread of the caller's waits for the commit. By default, Submit in turn.
    virtual void SubmitThen(const Submission& submission, SubmitDone done);
    // Ranks `first` to `first + count - 1`, best first.
    virtual std::vector<BoardEntry> Ranks(const std::string& leaderboard, std::int64_t first, int count) = 0;
    // The player's rank on the board, if the board has an entry of theirs.
    virtual std::optional<std::int64_t> RankOf(const std::string& leaderboard, PlayerId player) = 0;
    // Ranks 1 to `top` and, when `player` ranks below them, that player's rank and up to `span`
    // on each side of it after them, in rank order. A storage that can reads them all from one
    // state of the board; by default, from Ranks and RankOf in turn.
    virtual std::vector<BoardEntry> TopAndAround(const std::string& leaderboard, int top, std::optional<PlayerId> player,
                                                 int span);
    // How many entries of the board have a score of at most `score`. By default found from the
    // ranks alone (O(log N) reads of one rank each, the entries running best first).
    virtual std::int64_t CountAtMost(const std::string& leaderboard, int score);
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); `connections` at most open at once.
// Creates the tables when they are missing. Throws StorageError.
std::unique_ptr<Storage> OpenStorage(const std::string& url, int connections);

}  // namespace qv::services
