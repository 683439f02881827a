/*
 * Words the messages about content that is refused. Quote and OneLine pass a file's text through
 * Shown, which shortens it and escapes control characters; Expected builds on Describe, which
 * quotes strings the same way. FirstUnknownKey finds a key that is in neither of two lists, and
 * UnknownKey words its refusal, searching both lists through DidYouMean for the name with the
 * smallest EditDistance. Nothing is kept between calls.
 */
#include "content/messages.h"

#include <algorithm>
#include <vector>

#include "content/utf8.h"
#include "engine/player_only.h"

namespace qv {
namespace {

// Counted in bytes of the source text before escaping, so 60 control characters still come out as
// 360 characters.
constexpr std::size_t kMaxQuoted = 60;

// Edit distance (insert, delete, replace, and swapping two neighbours, the commonest slip of the
// fingers), case-insensitive: "widht" is a near miss of "Width", "sede" nearer "seed" than "size".
std::size_t EditDistance(std::string_view a, std::string_view b) {
    auto same = [&](std::size_t i, std::size_t j) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a[i]) == lower(b[j]);
    };
    const std::size_t width = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * width);
    // at(i, j) is the distance between the first i bytes of a and the first j of b, so row and
    // column 0 stand for an empty prefix.
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
    for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            at(i, j) = std::min({at(i - 1, j - 1) + (same(i - 1, j - 1) ? 0 : 1), at(i - 1, j) + 1, at(i, j - 1) + 1});
            // The last two letters are swapped: for "widht" and "width" at(3, 3) is 0, so at(5, 5)
            // becomes 1 where replacing both would give 2.
            if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(a.size(), b.size());
}

// `text` shortened, with control characters escaped and, when `quoted`, quote marks and
// backslashes too.
std::string Shown(std::string_view text, bool quoted) {
    std::string out;
    std::size_t end = std::min(text.size(), kMaxQuoted);
    // Never cut a multi-byte character in two.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (quoted && (c == '"' || c == '\\')) {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (end < text.size()) out += "...";
    return SanitizedUtf8(out);
}

}  // namespace

std::string Quote(std::string_view text) { return "\"" + Shown(text, true) + "\""; }

std::string OneLine(std::string_view text) { return Shown(text, false); }

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::string:
            return "the string " + Quote(value.get_ref<const std::string&>());
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

std::string Expected(std::string_view what, const Json& found) {
    return "expected " + std::string(what) + ", found " + Describe(found);
}

std::string DidYouMean(std::string_view name, std::span<const std::string_view> choices) {
    // A suggestion for an author's typo, which the files a build that only plays reads never hold.
    if (kPlayerOnly || name.size() > 64) return "";
    std::string_view best;
    std::size_t bestDistance = 3;  // more than two edits away is not a typo
    for (const auto choice : choices) {
        const std::size_t distance = EditDistance(name, choice);
        // The strict test keeps the first of equally near choices. The second test refuses a match
        // that shares nothing: "ab" is 2 edits from "id", which allows only 1, while a one-letter
        // choice still allows 1.
        if (distance < bestDistance && distance < std::max<std::size_t>(choice.size(), 2)) {
            best = choice;
            bestDistance = distance;
        }
    }
    return best.empty() ? "" : " (did you mean " + Quote(best) + "?)";
}

const std::string* FirstUnknownKey(const Json& json, std::span<const std::string_view> known,
                                   std::span<const std::string_view> more) {
    const auto in = [](std::span<const std::string_view> names, const std::string& key) {
        return std::find(names.begin(), names.end(), key) != names.end();
    };
    // The result points into json's own keys, so it is valid only until json changes or goes away.
    // A value that is not an object has no keys and gives null.
    for (const auto& [key, value] : json.items())
        if (!in(known, key) && !in(more, key)) return &key;
    return nullptr;
}

std::string UnknownKey(std::string_view key, std::span<const std::string_view> known,
                       std::span<const std::string_view> more) {
    // One merged list lets the nearest name win whichever list holds it; on a tie, the names in
    // `known` come first.
    std::vector<std::string_view> names(known.begin(), known.end());
    names.insert(names.end(), more.begin(), more.end());
    return "unknown key " + Quote(key) + DidYouMean(key, names);
}

std::string JoinNames(std::span<const std::string_view> names) {
    // Names go in as they are, without Shown's escaping or shortening.
    std::string out;
    for (const auto name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace qv
