#include "game/progress/kept_play.h"

#include <charconv>
#include <sstream>
#include <string_view>

namespace qv {

namespace {

// A versioned line of fields: "play1 LEVEL START MADE UNDONE HINTED", the moves as "i,j;i,j" or
// "-" for none. The start print holds no blank.
constexpr std::string_view kVersion = "play1";

std::string WriteMoves(const std::vector<board::Cell>& moves) {
    if (moves.empty()) return "-";
    std::string text;
    for (const board::Cell& c : moves) {
        if (!text.empty()) text += ';';
        text += std::to_string(c.i) + ',' + std::to_string(c.j);
    }
    return text;
}

std::optional<int> ReadNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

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
    std::ostringstream text;
    text << kVersion << ' ' << play.level << ' ' << play.start << ' ' << WriteMoves(play.made) << ' '
         << WriteMoves(play.undone) << ' ' << (play.hinted ? 1 : 0);
    return text.str();
}

std::optional<KeptPlay> ReadKeptPlay(const std::string& text) {
    std::istringstream in(text);
    std::string version, level, start, made, undone, hinted, extra;
    if (!(in >> version >> level >> start >> made >> undone >> hinted) || (in >> extra)) return std::nullopt;
    if (version != kVersion || (hinted != "0" && hinted != "1")) return std::nullopt;
    KeptPlay play;
    const auto number = ReadNumber(level);
    auto madeMoves = ReadMoves(made);
    auto undoneMoves = ReadMoves(undone);
    if (!number || !madeMoves || !undoneMoves) return std::nullopt;
    play.level = *number;
    play.start = start;
    play.made = std::move(*madeMoves);
    play.undone = std::move(*undoneMoves);
    play.hinted = hinted == "1";
    return play;
}

}  // namespace qv
