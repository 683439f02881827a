#include "game/progress/kept_play.h"

#include <array>
#include <string_view>

#include "engine/whole_number.h"

namespace qv {

namespace {

// A versioned line of fields: "play1 LEVEL START MADE UNDONE HINTED", the moves as "i,j;i,j" or
// "-" for none. The start print holds no blank. (Read by hand: the browser build has no streams.)
constexpr std::string_view kVersion = "play1";
constexpr size_t kFields = 6;

// The fields of `text`, split at single blanks; false unless there are exactly kFields, none empty.
bool SplitFields(std::string_view text, std::array<std::string_view, kFields>& fields) {
    for (size_t k = 0; k < kFields; ++k) {
        const size_t blank = text.find(' ');
        const bool last = k + 1 == kFields;
        if ((blank == std::string_view::npos) != last) return false;
        fields[k] = text.substr(0, blank);
        if (fields[k].empty()) return false;
        if (!last) text.remove_prefix(blank + 1);
    }
    return true;
}

std::string WriteMoves(const std::vector<board::Cell>& moves) {
    if (moves.empty()) return "-";
    std::string text;
    for (const board::Cell& c : moves) {
        if (!text.empty()) text += ';';
        text += std::to_string(c.i) + ',' + std::to_string(c.j);
    }
    return text;
}

std::optional<int> ReadNumber(std::string_view text) { return ReadWholeNumber<int>(text); }

std::optional<std::vector<board::Cell>> ReadMoves(std::string_view text) {
    std::vector<board::Cell> moves;
    if (text == "-") return moves;
    while (!text.empty()) {
        const size_t semicolon = text.find(';');
        const std::string_view move = text.substr(0, semicolon);
        const size_t comma = move.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const auto i = ReadNumber(move.substr(0, comma));
        const auto j = ReadNumber(move.substr(comma + 1));
        if (!i || !j || *i < 0 || *j < 0) return std::nullopt;
        moves.push_back({*i, *j});
        if (semicolon == std::string_view::npos) break;
        text.remove_prefix(semicolon + 1);
        if (text.empty()) return std::nullopt;  // a trailing separator is damage, not an end
    }
    return moves;
}

}  // namespace

std::string WriteKeptPlay(const KeptPlay& play) {
    return std::string(kVersion) + ' ' + std::to_string(play.level) + ' ' + play.start + ' ' + WriteMoves(play.made) +
           ' ' + WriteMoves(play.undone) + ' ' + (play.hinted ? '1' : '0');
}

std::optional<KeptPlay> ReadKeptPlay(const std::string& text) {
    std::array<std::string_view, kFields> field;
    if (!SplitFields(text, field)) return std::nullopt;
    const auto [version, level, start, made, undone, hinted] = field;
    if (version != kVersion || (hinted != "0" && hinted != "1")) return std::nullopt;
    const auto number = ReadNumber(level);
    auto madeMoves = ReadMoves(made);
    auto undoneMoves = ReadMoves(undone);
    if (!number || !madeMoves || !undoneMoves) return std::nullopt;
    KeptPlay play;
    play.level = *number;
    play.start = std::string(start);
    play.made = std::move(*madeMoves);
    play.undone = std::move(*undoneMoves);
    play.hinted = hinted == "1";
    return play;
}

}  // namespace qv
