/*
 * Turns request bodies into checked structs, or into a Refusal with a status and a message. Each
 * reader parses the body as a JSON object, checks the types of its fields and then their contents,
 * and stops at the first fault. A body of the wrong form gets 400, an unfit name or move 422.
 * SubmissionDigest goes the other way, writing a read request out as text to hash it.
 */
#include "services/http/requests.h"

#include "content/json_text.h"
#include "content/utf8.h"
#include "services/auth/token.h"
#include "services/names/player_names.h"
#include "session/services_messages.h"

namespace qv::services {

namespace {

// Far beyond any board (64 cells a side), yet an int.
constexpr std::int64_t kFarCell = 1 << 20;

// A text that does not parse, with a key twice or nested too deep, is no object either.
std::optional<Json> Parse(std::string_view body, Refusal& refusal) {
    JsonParse parsed = ParseJson(body);
    if (parsed.error || !parsed.value.is_object()) {
        refusal = {400, "the body is not a JSON object"};
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// Expects valid UTF-8, which CheckedName makes sure of first: a byte after C2 is then at least 80,
// so only the upper end is tested. C2 85 is a control character, C2 A0 is not.
bool IsControl(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // U+0080 to U+009F, written C2 80 to C2 9F.
    return byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool IsCell(const Json& move) {
    return move.is_array() && move.size() == 2 && move[0].is_number_integer() && move[1].is_number_integer();
}

// Only for whole numbers, so IsCell comes first. Unsigned values are compared as unsigned:
// 18446744073709551615 read as signed would be -1 and pass. The bound is 1048576 either way,
// itself included.
bool Near(const Json& v) {
    return v.is_number_unsigned() ? v.get<std::uint64_t>() <= kFarCell
                                  : v.get<std::int64_t>() >= -kFarCell && v.get<std::int64_t>() <= kFarCell;
}

bool ReadMoves(const Json& moves, std::vector<board::Cell>& cells, Refusal& refusal) {
    if (!moves.is_array()) {
        refusal = {400, "\"moves\" must be a list of cells [i, j]"};
        return false;
    }
    cells.reserve(moves.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const Json& move = moves[k];
        // Messages count moves from 1, so the first entry of the list is "move 1".
        const std::string name = "move " + std::to_string(k + 1);
        if (!IsCell(move)) {
            refusal = {422, name + " is not a cell [i, j] of two whole numbers"};
            return false;
        }
        if (!Near(move[0]) || !Near(move[1])) {
            refusal = {422, name + " is far off the board"};
            return false;
        }
        // Near has bounded both numbers, so the casts to int lose nothing.
        cells.push_back({static_cast<int>(move[0].get<std::int64_t>()), static_cast<int>(move[1].get<std::int64_t>())});
    }
    return true;
}

bool CheckSubmissionId(const std::string& id, Refusal& refusal) {
    bool printable = !id.empty() && id.size() <= kMaxSubmissionIdBytes;
    // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are
    // above 0x7F).
    for (char c : id) printable = printable && c > ' ' && c < 0x7F;
    if (!printable)
        refusal = {400, "\"submission\" must be 1 to " + std::to_string(kMaxSubmissionIdBytes) +
                            " printable ASCII characters without spaces"};
    return printable;
}

}  // namespace

std::optional<std::string> CheckedName(std::string_view name, std::string& error) {
    // Trimmed first, so the spaces at the ends count neither towards the length nor as a name: "
    // " becomes the empty name.
    name = Trimmed(name);
    if (!IsValidUtf8(name)) {
        error = "the name is not valid UTF-8";
        return std::nullopt;
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsControl(name, i)) {
            error = "the name holds a control character";
            return std::nullopt;
        }
        // Counts characters by their first bytes, skipping UTF-8 continuation bytes (10xxxxxx): C3
        // A9 is two bytes but one character.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) ++characters;
    }
    if (characters > kMaxNameCharacters) {
        error = "the name is longer than " + std::to_string(kMaxNameCharacters) + " characters";
        return std::nullopt;
    }
    // An empty name is valid and skips the readability check; it stands for no name of one's own.
    if (const std::optional<std::string> why = name.empty() ? std::nullopt : UnreadableName(name)) {
        error = *why;
        return std::nullopt;
    }
    return std::string(name);
}

namespace {

// The body's name, checked; `optional` when a body without one is no name.
std::optional<PlayerRequest> ReadName(std::string_view body, bool optional, Refusal& refusal) {
    const std::optional<Json> value = Parse(body, refusal);
    if (!value) return std::nullopt;
    const Json& given = (*value)[messages::kName];
    // For a new player a null name is the same as none; for a rename it falls through to the
    // refusal below.
    if (optional && given.is_null()) return PlayerRequest{};
    if (!given.is_string()) {
        refusal = {400, optional ? "\"name\" must be a string" : "\"name\" must be given, as a string"};
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> name = CheckedName(given.get<std::string>(), error);
    if (!name) {
        refusal = {422, error};
        return std::nullopt;
    }
    return PlayerRequest{std::move(*name)};
}

}  // namespace

std::optional<PlayerRequest> ReadPlayerRequest(std::string_view body, Refusal& refusal) {
    // Tested before parsing, as an empty body is not JSON and would be refused.
    if (Trimmed(body).empty()) return PlayerRequest{};
    return ReadName(body, true, refusal);
}

std::optional<PlayerRequest> ReadRenameRequest(std::string_view body, Refusal& refusal) {
    return ReadName(body, false, refusal);
}

std::optional<ScoreRequest> ReadScoreRequest(std::string_view body, Refusal& refusal) {
    const std::optional<Json> value = Parse(body, refusal);
    if (!value) return std::nullopt;
    ScoreRequest request;
    const Json& leaderboard = (*value)[messages::kLeaderboard];
    const Json& submission = (*value)[messages::kSubmission];
    if (!leaderboard.is_string() || !submission.is_string()) {
        refusal = {400, "\"leaderboard\" and \"submission\" must be strings"};
        return std::nullopt;
    }
    request.leaderboard = leaderboard.get<std::string>();
    request.submission = submission.get<std::string>();
    // The id is checked before the moves, so a request with both wrong hears about the id.
    if (!CheckSubmissionId(request.submission, refusal)) return std::nullopt;
    if (!ReadMoves((*value)[messages::kMoves], request.moves, refusal)) return std::nullopt;
    return request;
}

// Board "b" with moves [1, 2] and [3, 4] is hashed as "b", a line break and "1,2;3,4;". The
// separators keep [1, 23] and [12, 3] apart, and the order of moves counts. The submission id is
// left out: the same moves on the same board give the same digest under any id.
std::string SubmissionDigest(const ScoreRequest& request) {
    std::string text = request.leaderboard;
    text += '\n';
    for (const board::Cell& move : request.moves) text += std::to_string(move.i) + "," + std::to_string(move.j) + ";";
    return Sha256Hex(text);
}

}  // namespace qv::services
