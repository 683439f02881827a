/*
 * Builds the JSON messages exchanged with the server and reads them back from text. Builders
 * return a Json value; readers parse the body through ParseAnswer, which yields null for text that
 * does not parse, so the is_object test in each reader also covers broken input. A reader checks
 * the fields it needs before handing out a value and otherwise returns nullopt or false. A change
 * to a field in a builder has to be matched in its reader.
 */
#include "session/services_messages.h"

#include "session/services_json.h"

namespace qv::messages {
namespace {

std::optional<BoardEntry> ReadEntry(const Json& item) {
    if (!item.is_object()) return std::nullopt;
    const auto rank = WholeNumber(item, "rank"), score = WholeNumber(item, "score");
    const auto player = IdText(item, "player");
    // Ranks count from 1, so an entry with rank 0 is dropped like one with a field missing.
    if (!rank || !score || !player || *rank < 1) return std::nullopt;
    BoardEntry entry{*rank, *player, {}, *score};
    // A missing name does not cost the entry its place; the name just stays empty.
    if (const auto name = item.find(kName); name != item.end() && name->is_string()) entry.name = name->get<std::string>();
    return entry;
}

}  // namespace

// Without a name the request is an empty object, not one with an empty name.
Json PlayerRequest(const std::optional<std::string>& name) {
    Json request = Json::object();
    if (name) request.add_new(kName, *name);
    return request;
}

Json ScoreRequest(const std::string& leaderboard, const ScoreMoves& moves, const std::string& submission) {
    Json list = Json::array();
    // Each move becomes a two-element array in the order played: (0,1) then (2,3) gives
    // [[0,1],[2,3]].
    for (const auto& [i, j] : moves) list.push_back(Json::array({i, j}));
    return Json::object({{kLeaderboard, leaderboard}, {kMoves, std::move(list)}, {kSubmission, submission}});
}

Json Error(const std::string& error) { return Json::object({{"error", error}}); }

std::optional<std::string> ReadError(const std::string& body) {
    const Json answer = ParseAnswer(body);
    if (!answer.is_object()) return std::nullopt;
    const auto error = answer.find("error");
    if (error == answer.end() || !error->is_string()) return std::nullopt;
    return error->get<std::string>();
}

Json RenameRequest(const std::string& name) { return Json::object({{kName, name}}); }

Json RenameAnswer(std::int64_t player, const std::string& name) {
    return Json::object({{"player", player}, {kName, name}});
}

// The player field is required but not returned: it only shows that the body is a rename answer.
std::optional<std::string> ReadRenameAnswer(const std::string& body) {
    const Json answer = ParseAnswer(body);
    if (!answer.is_object() || !IdText(answer, "player")) return std::nullopt;
    const auto name = answer.find(kName);
    if (name == answer.end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

Json PlayerAnswer(std::int64_t player, const std::string& token, const std::string& name) {
    return Json::object({{"player", player}, {"token", token}, {kName, name}});
}

std::optional<Player> ReadPlayerAnswer(const std::string& body) {
    const Json answer = ParseAnswer(body);
    if (!answer.is_object()) return std::nullopt;
    // IdText takes a string or a whole number, so an id sent as 12 and one sent as "12" both read
    // as "12".
    auto player = IdText(answer, "player"), token = IdText(answer, "token");
    // An empty id or token is refused like a missing one, while a missing name below merely
    // becomes empty.
    if (!player || !token || player->empty() || token->empty()) return std::nullopt;
    return Player{std::move(*player), std::move(*token), IdText(answer, kName).value_or("")};
}

Json ScoreAnswer(std::int64_t score, std::int64_t best, std::int64_t rank) {
    return Json::object({{"score", score}, {"best", best}, {"rank", rank}});
}

// All three fields must be whole numbers of at least 1: a score of 5 and best of 4 with rank 0 is
// not a score answer.
bool IsScoreAnswer(const std::string& body) {
    const Json answer = ParseAnswer(body);
    if (!answer.is_object()) return false;
    for (const char* key : {"score", "best", "rank"})
        if (const auto value = WholeNumber(answer, key); !value || *value < 1) return false;
    return true;
}

Json Entry(std::int64_t rank, std::int64_t player, const std::string& name, std::int64_t score) {
    return Json::object({{"rank", rank}, {"player", player}, {kName, name}, {"score", score}});
}

Json BoardAnswer(const std::string& leaderboard, Json entries) {
    return Json::object({{kLeaderboard, leaderboard}, {"entries", std::move(entries)}});
}

std::optional<std::vector<BoardEntry>> ReadBoardAnswer(const std::string& body, const std::string& leaderboard) {
    const Json answer = ParseAnswer(body);
    // A missing leaderboard field reads as nullopt, which never equals the id asked for, so it is
    // refused along with another board's answer.
    if (!answer.is_object() || IdText(answer, kLeaderboard) != leaderboard) return std::nullopt;
    const auto list = answer.find("entries");
    if (list == answer.end() || !list->is_array()) return std::nullopt;
    std::vector<BoardEntry> entries;
    // An unreadable entry is skipped and the others are kept in the answer's order;
    // ParseBoardAnswer sorts them and removes repeats.
    for (const Json& item : *list)
        if (auto entry = ReadEntry(item)) entries.push_back(std::move(*entry));
    return entries;
}

// Puts the two fields beside those already in `answer`, where ReadBoardAnswer does not look at
// them, so a board reads the same with or without them.
void AddParStanding(Json& answer, const ParStanding& standing) {
    answer["par"] = standing.par;
    answer["atPar"] = standing.atPar;
}

std::optional<ParStanding> ReadParStanding(const std::string& body) {
    const Json answer = ParseAnswer(body);
    if (!answer.is_object()) return std::nullopt;
    const auto par = WholeNumber(answer, "par"), atPar = WholeNumber(answer, "atPar");
    // Both numbers are needed. Zero players at par is a valid count, for which AtParNote has its
    // own wording, but a par below 1 is refused.
    if (!par || !atPar || *par < 1 || *atPar < 0) return std::nullopt;
    return ParStanding{*par, *atPar};
}

Json HealthAnswer() { return Json::object({{"status", "ok"}}); }

}  // namespace qv::messages
