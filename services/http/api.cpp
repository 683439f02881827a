/*
 * Turns the strings of a request into a Reply, with a storage failure answered as 503. Checks run
 * from cheap to costly: the token's form and the rate limits come before the database, and a
 * score's moves are replayed before anything is stored, so the score kept is the one computed
 * here. Tokens reach the storage as SHA-256 hashes, and the plain token is given out once, in the
 * answer to a sign-up. A score's answer comes through a callback, possibly after the method has
 * returned; the other requests are answered by the return value.
 */
#include "services/http/api.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <future>
#include <iostream>

#include "services/auth/token.h"
#include "services/http/daily_board.h"
#include "services/http/requests.h"
#include "services/levels/replay.h"
#include "services/names/player_names.h"
#include "session/services_messages.h"

namespace qv::services {

namespace {

Reply Error(int status, const std::string& error) { return {status, messages::Error(error)}; }

Reply TooMany(const std::string& error, double wait) {
    Reply reply = Error(429, error);
    reply.retryAfter = wait;
    return reply;
}

// The database's own words go to the log, not to the caller.
Reply Unavailable(const StorageError& problem) {
    std::cerr << "quorvel-services: " << problem.what() << "\n";
    return Error(503, "the database did not answer; try again later");
}

// The scheme is matched exactly, with its one space: "Bearer abc" gives "abc", while "bearer abc"
// and a bare "Bearer " give nullopt. A returned token is therefore never empty.
std::optional<std::string> BearerToken(const std::string& authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    if (authorization.size() <= kScheme.size() || authorization.compare(0, kScheme.size(), kScheme) != 0)
        return std::nullopt;
    return authorization.substr(kScheme.size());
}

// A whole number from min to max written in plain digits.
std::optional<std::int64_t> Whole(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    // from_chars skips no spaces, takes no plus sign and reports overflow. It stops at the first
    // character it cannot use, so `end` must be the text's end: "10" passes, "10x" does not.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || problem != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

Reply NameTaken(const std::string& name) {
    return Error(409, "the name \"" + name + "\" is another player's; choose another");
}

// A name of the default form is its own player's alone.
bool IsAnothersDefault(const std::string& name, std::optional<PlayerId> player) {
    // Without a player, as at sign-up, every name of the default form is refused, since its number
    // may be another's id. Player 7 may ask for the default numbered 7 but not for the one
    // numbered 8.
    const std::optional<long long> number = DefaultNameNumber(NameKey(name));
    return number && (!player || *number != *player);
}

Json EntryJson(const BoardEntry& entry) {
    return messages::Entry(entry.rank, entry.player, ShownName(entry.player, entry.name), entry.score);
}

// The answer to a submission the storage counted, or failed to.
Reply ScoreReply(const SubmitResult& result, std::exception_ptr failure, const std::string& id) {
    // Looked at first: `result` is read only when nothing failed.
    if (failure) {
        // Rethrowing is the way to learn the type of what an exception_ptr holds.
        try {
            std::rethrow_exception(failure);
        } catch (const StorageError& problem) {
            return Unavailable(problem);
        } catch (const std::exception& problem) {
            // Whatever failed, the client hears that nothing was kept rather than nothing at all.
            return Unavailable(StorageError(problem.what()));
        }
    }
    // Every outcome but Conflict gets the 200 below, with the numbers the storage gave.
    if (result.outcome == SubmitOutcome::Conflict)
        return Error(409, "submission \"" + id + "\" was sent before with other moves");
    return {200, messages::ScoreAnswer(result.answer.score, result.answer.best, result.answer.rank)};
}

}  // namespace

// An empty stored name stands for the default, so player 42 shows as "Player 42". The default thus
// needs no id before the player is added.
std::string ShownName(PlayerId player, const std::string& name) {
    return name.empty() ? "Player " + std::to_string(player) : name;
}

Reply Api::AddPlayer(const std::string& body, const std::string& client) {
    double wait = 0;
    // Asked before the body is read, so malformed sign-ups also count against the address.
    if (!signups_.Allow(client, wait)) return TooMany("too many new players from this address; try again later", wait);
    Refusal refusal;
    const std::optional<PlayerRequest> request = ReadPlayerRequest(body, refusal);
    if (!request) return Error(refusal.status, refusal.error);
    if (IsAnothersDefault(request->name, std::nullopt)) return NameTaken(request->name);
    try {
        // The storage gets just the hash, so the answer below is the one chance to hand over the
        // token; it cannot be read back later.
        const std::string token = NewToken();
        const std::optional<PlayerId> player = storage_.AddPlayer(request->name, Sha256Hex(token));
        // Without an id the name was already taken, which the storage decides as it adds the
        // player.
        if (!player) return NameTaken(request->name);
        return {201, messages::PlayerAnswer(*player, token, ShownName(*player, request->name))};
    } catch (const StorageError& problem) {
        return Unavailable(problem);
    }
}

Reply Api::Rename(const std::string& authorization, const std::string& body, const std::string& client) {
    const std::optional<std::string> token = BearerToken(authorization);
    if (!token) return Error(401, "sign in first: Authorization: Bearer TOKEN");
    double wait = 0;
    // The allowance is only tested here. It is spent further down, once a token proves unknown, so
    // holders of good tokens do not use it up.
    if (!strangers_.Has(client, wait)) return TooMany("too many unknown tokens from this address; try again later", wait);
    if (!renames_.Allow(client, wait)) return TooMany("too many name changes from this address; try again later", wait);
    try {
        const std::optional<PlayerId> player = storage_.PlayerOfToken(Sha256Hex(*token));
        if (!player) {
            // Called to charge the address; its result does not matter, as the answer is 401
            // either way.
            strangers_.Allow(client, wait);
            return Error(401, "the token is not a player's");
        }
        Refusal refusal;
        std::optional<PlayerRequest> request = ReadRenameRequest(body, refusal);
        if (!request) return Error(refusal.status, refusal.error);
        if (IsAnothersDefault(request->name, player)) return NameTaken(request->name);
        // One's own default typed out is the default.
        if (DefaultNameNumber(NameKey(request->name))) request->name.clear();
        switch (storage_.RenamePlayer(*player, request->name)) {
            case RenameOutcome::Renamed: return {200, messages::RenameAnswer(*player, ShownName(*player, request->name))};
            case RenameOutcome::Taken: return NameTaken(request->name);
            // The player was there at the token lookup but is gone by the rename, so the answer is
            // the same 401 as for an unknown token.
            case RenameOutcome::NoSuchPlayer: break;
        }
        return Error(401, "the token is not a player's");
    } catch (const StorageError& problem) {
        return Unavailable(problem);
    }
}

// Does everything about a score short of storing it. Each path that returns nullopt must fill
// `refused` first, since AddScore sends it on as it is.
std::optional<Submission> Api::ScoreToSubmit(const std::string& authorization, const std::string& body,
                                             const std::string& client, Reply& refused) {
    const std::optional<std::string> token = BearerToken(authorization);
    if (!token) {
        refused = Error(401, "sign in first: Authorization: Bearer TOKEN");
        return std::nullopt;
    }
    // Serves both as the rate limiter's key and for the lookup, so neither is given the plain
    // token.
    const std::string tokenHash = Sha256Hex(*token);
    // Both before the database is asked: each guessed token would have an allowance of its own,
    // so the address's unknown tokens have one between them.
    double wait = 0;
    if (!strangers_.Has(client, wait)) {
        refused = TooMany("too many unknown tokens from this address; try again later", wait);
        return std::nullopt;
    }
    // Spent before the token is looked up or the body read, so refused submissions count as well.
    if (!rate_.Allow(tokenHash, wait)) {
        refused = TooMany("too many requests for this token; try again later", wait);
        return std::nullopt;
    }
    try {
        const std::optional<PlayerId> player = storage_.PlayerOfToken(tokenHash);
        if (!player) {
            // Just an unknown token is charged to the address; the 401 follows whatever this
            // returns.
            strangers_.Allow(client, wait);
            refused = Error(401, "the token is not a player's");
            return std::nullopt;
        }
        Refusal refusal;
        const std::optional<ScoreRequest> request = ReadScoreRequest(body, refusal);
        if (!request) {
            refused = Error(refusal.status, refusal.error);
            return std::nullopt;
        }
        const LeaderboardLookup found = levels_.ForScore(request->leaderboard, std::chrono::system_clock::now());
        if (!found.level) {
            refused = Error(422, found.why);
            return std::nullopt;
        }
        // Runs the moves on the level's own board. The score comes from this replay and not from a
        // number in the request.
        const ReplayResult replay = Replay(*found.level, request->moves);
        if (!replay.solved) {
            refused = Error(422, replay.error);
            return std::nullopt;
        }
        // The digest goes along with the id so that the same id sent with other moves can be told
        // from a plain resend.
        return Submission{*player, request->submission, request->leaderboard, replay.score, SubmissionDigest(*request)};
    } catch (const StorageError& problem) {
        refused = Unavailable(problem);
        return std::nullopt;
    }
}

// A refusal is answered on the calling thread before this returns. Otherwise `answer` runs when
// the storage calls back, which may be later and on another thread, so it must not rely on the
// caller's locals.
void Api::AddScore(const std::string& authorization, const std::string& body, const std::string& client,
                   std::function<void(const Reply&)> answer) {
    Reply refused;
    const std::optional<Submission> submission = ScoreToSubmit(authorization, body, client, refused);
    if (!submission) return answer(refused);
    // The callback can outlive this call, so it owns `answer` and a copy of the id instead of
    // referring to `submission`.
    storage_.SubmitThen(*submission, [answer = std::move(answer), id = submission->id](const SubmitResult& result,
                                                                                     std::exception_ptr failure) {
        answer(ScoreReply(result, failure, id));
    });
}

// The blocking form, for callers that want the reply returned. It must not run on the thread that
// is to give the answer, or it would wait for itself.
Reply Api::AddScore(const std::string& authorization, const std::string& body, const std::string& client) {
    std::promise<Reply> promise;
    std::future<Reply> answered = promise.get_future();
    AddScore(authorization, body, client, [&promise](const Reply& reply) { promise.set_value(reply); });
    // Keeps `promise` in place until it is set, as the callback holds it by reference.
    return answered.get();
}

Reply Api::Board(const std::string& leaderboard, const std::optional<std::string>& top,
                 const std::optional<std::string>& around) {
    const LeaderboardLookup found = levels_.ForBoard(leaderboard, std::chrono::system_clock::now());
    if (!found.level) return Error(found.status, found.why);
    // A missing `top` takes the default, while a present but bad one, such as "0" or "ten",
    // becomes nullopt and is answered 400.
    const std::optional<std::int64_t> count = top ? Whole(*top, 1, kMaxTop) : kDefaultTop;
    if (!count) return Error(400, "top must be a whole number from 1 to " + std::to_string(kMaxTop));
    // nullopt means either that `around` was not given or that it was malformed; the next line
    // tells the two apart by looking at `around` itself.
    const std::optional<std::int64_t> player = around ? Whole(*around, 1, INT64_MAX) : std::nullopt;
    if (around && !player) return Error(400, "around must be a player's id");
    try {
        // The cast loses nothing, as the count was held to kMaxTop above.
        const std::vector<BoardEntry> entries = storage_.TopAndAround(leaderboard, static_cast<int>(*count), player, kAroundSpan);
        Json list = Json::array();
        list.reserve(entries.size());
        for (const BoardEntry& entry : entries) list.push_back(EntryJson(entry));
        Json answer = messages::BoardAnswer(leaderboard, std::move(list));
        // Only for a level that has a par. It is handed the storage, so it stays inside the try.
        if (found.level->par) AddDailyFacts(answer, storage_, leaderboard, *found.level->par);
        return {200, std::move(answer)};
    } catch (const StorageError& problem) {
        return Unavailable(problem);
    }
}

Reply Api::Health() {
    try {
        // Asks the database too, so a 200 says more than that the process is running.
        storage_.Ping();
        return {200, messages::HealthAnswer()};
    } catch (const StorageError& problem) {
        return Unavailable(problem);
    }
}

}  // namespace qv::services
