/*
 * Turns the player, solutions and boards into strings in one key-value store, where an empty value
 * stands for none; the class holds no other state. IdentityOn comes before the rest when a server
 * is chosen: it compares the server kept with the one asked for and, when they differ, swaps
 * players and resets solutions and boards. A solution goes from Keep through Encode into the
 * store, and comes back through Decode, singly or in a walk over the sorted keys.
 */
#include "session/services_records.h"

#include <random>

#include "engine/store.h"
#include "engine/whole_number.h"
#include "session/services_address.h"

namespace qv {
namespace {

// These words are the first field of every stored solution: with one changed, solutions already
// stored under it would no longer decode.
const char* StateName(KeptSolution::State state) {
    switch (state) {
        case KeptSolution::State::Unsent: return "unsent";
        case KeptSolution::State::Sent: return "sent";
        case KeptSolution::State::Refused: return "refused";
    }
    return "unsent";
}

// Compares with StateName's own words, so the two directions agree. A new state must join this
// list as well, or its stored text is refused.
std::optional<KeptSolution::State> StateNamed(const std::string& name) {
    for (auto state : {KeptSolution::State::Unsent, KeptSolution::State::Sent, KeptSolution::State::Refused})
        if (name == StateName(state)) return state;
    return std::nullopt;
}

// `out` keeps its old value when the text is not a number.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const auto value = ReadWholeNumber<T>(text);
    if (value) out = *value;
    return value.has_value();
}

// "i,j" into a move.
bool ParseMove(const std::string& text, std::array<int, 2>& move) {
    // "2,5" gives {2, 5}. When only the second half fails, move[0] is already set, so callers must
    // drop the move on false.
    const auto comma = text.find(',');
    return comma != std::string::npos && ParseWhole(text.substr(0, comma), move[0]) &&
           ParseWhole(text.substr(comma + 1), move[1]);
}

// `text` cut at every `separator` (no string stream: it would bring the locale library into the
// browser build).
std::vector<std::string> Split(const std::string& text, char separator) {
    // Empty parts are kept, so n separators give n + 1 parts: "3,4;" cut at ';' gives "3,4" and
    // "". Decode counts on this for a solution without moves.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The server's key is not among them, so clearing these still leaves on record which server the
// solutions' states are about.
const char* const kIdentityKeys[] = {ServicesRecords::kPlayerKey, ServicesRecords::kNameKey, ServicesRecords::kTokenKey};

// Where the player of `server` waits while another server is played with.
std::string AsideKey(const char* key, const std::string& server) { return std::string(key) + "." + server; }

}  // namespace

// The dot belongs to the prefix, so a key that merely begins with the same letters is not taken
// for a token put aside.
bool ServicesRecords::IsSecret(const std::string& key) {
    const std::string aside = std::string(kTokenKey) + ".";
    return key == kTokenKey || key.rfind(aside, 0) == 0;
}

std::optional<ServicesIdentity> ServicesRecords::IdentityOn(const std::string& server) {
    const std::string keptServer = store_.GetString(kServerKey);
    // The kept address goes through ServerKey first, so that another spelling of the same server
    // does not count as a switch and reset every solution.
    if (ServerKey(keptServer) != server) {
        // The switch must come first: it empties the current keys, which the identity from aside
        // then fills.
        SwitchServer(ServerKey(keptServer), server);
        return TakeIdentityFromAside(server);
    }
    if (keptServer != server) store_.SetString(kServerKey, server);  // as an older game wrote it
    ServicesIdentity identity{server, store_.GetString(kPlayerKey), store_.GetString(kNameKey),
                              store_.GetString(kTokenKey)};
    // A player needs both id and token; the name may be empty.
    if (identity.player.empty() || identity.token.empty()) return std::nullopt;
    return identity;
}

void ServicesRecords::SwitchServer(const std::string& from, const std::string& to) {
    // Read before ClearIdentity, which empties the token this looks at.
    const bool played = !from.empty() || !store_.GetString(kTokenKey).empty();
    // Without an address there is no key to put the player aside under, and the clearing below
    // drops it.
    if (!from.empty()) PutIdentityAside(from);
    ClearIdentity();
    // Written even if no player exists there yet, so the next IdentityOn for this server does not
    // switch again.
    store_.SetString(kServerKey, to);
    if (!played) return;  // bests made before any server are unsent already
    // Refused ones are reset too, unlike in ForgetIdentity, since the refusal was the other
    // server's.
    for (KeptSolution solution : Solutions()) {
        solution.state = KeptSolution::State::Unsent;
        SetSolution(solution);
    }
    // The other server's boards are not this one's, even as the last seen.
    const std::string boards = kBoardKeyPrefix;
    // The ids are gathered before any is emptied, because SetBoard writes to the entries being
    // walked.
    std::vector<std::string> seen;
    for (auto it = store_.entries().lower_bound(boards); it != store_.entries().end() && it->first.rfind(boards, 0) == 0; ++it)
        seen.push_back(it->first.substr(boards.size()));
    for (const std::string& id : seen) SetBoard(id, "");
}

void ServicesRecords::PutIdentityAside(const std::string& server) {
    // Half an identity is not put aside, so it cannot overwrite a complete one kept there earlier.
    if (store_.GetString(kPlayerKey).empty() || store_.GetString(kTokenKey).empty()) return;
    for (const char* key : kIdentityKeys) store_.SetString(AsideKey(key, server), store_.GetString(key));
}

std::optional<ServicesIdentity> ServicesRecords::TakeIdentityFromAside(const std::string& server) {
    ServicesIdentity identity{server, store_.GetString(AsideKey(kPlayerKey, server)),
                              store_.GetString(AsideKey(kNameKey, server)), store_.GetString(AsideKey(kTokenKey, server))};
    if (identity.player.empty() || identity.token.empty()) return std::nullopt;
    SetIdentity(identity);
    // Kept in one place only, so that a later change of player on this server leaves no old one.
    for (const char* key : kIdentityKeys) store_.SetString(AsideKey(key, server), "");
    return identity;
}

// Leaves the solutions' states alone, so a change of server has to pass through IdentityOn first.
void ServicesRecords::SetIdentity(const ServicesIdentity& identity) {
    store_.SetString(kServerKey, identity.server);
    store_.SetString(kPlayerKey, identity.player);
    store_.SetString(kNameKey, identity.name);
    store_.SetString(kTokenKey, identity.token);
}

void ServicesRecords::AskName(const std::string& player) {
    // Clearing a key that was never set would only add an empty entry to the store.
    if (!player.empty() || store_.HasKey(kAskNameKey)) store_.SetString(kAskNameKey, player);
}

bool ServicesRecords::AsksName(const std::string& player) const {
    // Without the first test an empty `player` would equal the empty value of a missing key.
    return !player.empty() && store_.GetString(kAskNameKey) == player;
}

void ServicesRecords::ClearIdentity() {
    // The store keeps no way to remove a key: an empty value reads as none.
    for (const char* key : kIdentityKeys)
        if (store_.HasKey(key)) store_.SetString(key, "");
}

void ServicesRecords::ForgetIdentity() {
    // The server's key stays, so the next IdentityOn sees no switch and returns nullopt until a
    // new player is set.
    ClearIdentity();
    // A refused one stays refused: the same server replays it for any player.
    for (KeptSolution solution : Solutions())
        if (solution.state == KeptSolution::State::Sent) {
            solution.state = KeptSolution::State::Unsent;
            SetSolution(solution);
        }
}

// Score 12, submission a1 and moves {3,4} and {3,5}, unsent, become "unsent 12 a1 3,4;3,5". The
// leaderboard is in the key, not the text. The submission must hold no space, or Decode would
// count too many fields.
std::string ServicesRecords::Encode(const KeptSolution& solution) {
    std::string text = std::string(StateName(solution.state)) + " " + std::to_string(solution.score) + " " +
                       solution.submission + " ";
    for (std::size_t k = 0; k < solution.moves.size(); ++k) {
        if (k) text += ';';
        text += std::to_string(solution.moves[k][0]) + "," + std::to_string(solution.moves[k][1]);
    }
    return text;
}

std::optional<KeptSolution> ServicesRecords::Decode(const std::string& leaderboardId, const std::string& text) {
    const std::vector<std::string> fields = Split(text, ' ');
    // A missing key reads as empty text, which splits into one field and ends here, so Solution
    // needs no check of its own.
    if (fields.size() != 4 || fields[2].empty()) return std::nullopt;
    KeptSolution solution;
    solution.leaderboardId = leaderboardId;
    solution.submission = fields[2];
    const auto state = StateNamed(fields[0]);
    if (!state || !ParseWhole(fields[1], solution.score)) return std::nullopt;
    solution.state = *state;
    if (fields[3].empty()) return solution;  // no moves: no board is solved so, and the server says so
    for (const std::string& item : Split(fields[3], ';')) {
        std::array<int, 2> move{};
        // One bad move rejects the whole solution, as the remaining moves would not be the ones
        // played.
        if (!ParseMove(item, move)) return std::nullopt;
        solution.moves.push_back(move);
    }
    return solution;
}

// Lower scores are better: with 14 kept, 14 and 15 return false and 12 replaces it. Zero and
// negative scores are never kept.
bool ServicesRecords::Keep(const std::string& leaderboardId, std::int64_t score, const ScoreMoves& moves) {
    if (leaderboardId.empty() || score <= 0) return false;
    const auto kept = Solution(leaderboardId);
    if (kept && kept->score <= score) return false;  // the one kept proves as much or more
    SetSolution({leaderboardId, score, NewSubmissionId(), moves, KeptSolution::State::Unsent});
    return true;
}

std::optional<KeptSolution> ServicesRecords::Solution(const std::string& leaderboardId) const {
    return Decode(leaderboardId, store_.GetString(kSolutionKeyPrefix + leaderboardId));
}

// There is one key for each leaderboard, so this overwrites the former solution together with its
// submission id and state.
void ServicesRecords::SetSolution(const KeptSolution& solution) {
    store_.SetString(kSolutionKeyPrefix + solution.leaderboardId, Encode(solution));
}

// The keys are sorted, so the walk starts at the prefix and stops at the first key without it.
// Entries that do not decode are skipped but stay in the store. The result is a copy, which lets
// callers write solutions back while looping over it.
std::vector<KeptSolution> ServicesRecords::Solutions() const {
    std::vector<KeptSolution> solutions;
    const std::string prefix = kSolutionKeyPrefix;
    const StoreEntries& entries = store_.entries();
    for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.rfind(prefix, 0) == 0; ++it)
        if (const auto* text = std::get_if<std::string>(&it->second))
            if (auto solution = Decode(it->first.substr(prefix.size()), *text)) solutions.push_back(std::move(*solution));
    return solutions;
}

std::string ServicesRecords::Board(const std::string& leaderboardId) const {
    return store_.GetString(kBoardKeyPrefix + leaderboardId);
}

void ServicesRecords::SetBoard(const std::string& leaderboardId, const std::string& answer) {
    // Dropping a board never seen adds no key.
    if (answer.empty() && !store_.HasKey(kBoardKeyPrefix + leaderboardId)) return;
    store_.SetString(kBoardKeyPrefix + leaderboardId, answer);
}

std::string NewSubmissionId() {
    std::random_device source;
    static const char* const kHex = "0123456789abcdef";
    std::string id;
    // The low four bits of each draw pick a digit: 0x2B & 15 is 11, which gives 'b'. That makes
    // 128 random bits in all.
    for (int k = 0; k < 32; ++k) id += kHex[source() & 15];
    return id;
}

}  // namespace qv
