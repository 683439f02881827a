/*
 * Decides whether a player's name can be shown, and reduces a name to the key it is compared by,
 * using ICU's character data. UnreadableName walks the UTF-8 one code point at a time and stops at
 * the first reason to refuse. NameKey folds the name and then tidies its spaces, and
 * DefaultNameNumber reads such a folded key, not the name as typed. Nothing is kept between calls.
 */
#include "services/names/player_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <charconv>
#include <stdexcept>

namespace qv::services {

namespace {

// Explicit direction controls: embeddings, overrides and isolates, and the marks.
bool IsDirectionControl(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL);
}

// A character that draws something on its own.
bool IsVisible(UChar32 c) {
    // The ignorable test is needed beside the categories below: U+3164, the Hangul filler, is
    // classed as a letter yet draws nothing.
    if (u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return false;
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_NON_SPACING_MARK:
        case U_ENCLOSING_MARK:
        case U_UNASSIGNED:
        case U_SURROGATE:
        case U_SPACE_SEPARATOR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return false;
        default:
            // The Braille blank is a symbol that draws nothing.
            return c != 0x2800;
    }
}

}  // namespace

std::optional<std::string> UnreadableName(std::string_view name) {
    bool visible = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto length = static_cast<int32_t>(name.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        // U8_NEXT moves `at` past the character itself, which is why the loop has no step, and
        // gives a negative `c` for ill-formed bytes.
        U8_NEXT(bytes, at, length, c);
        if (c < 0) return "the name is not valid UTF-8";
        if (IsDirectionControl(c)) return "the name holds a character that changes the direction of the text";
        // The scan goes on after a visible character, since a later direction control or bad byte
        // still refuses the name.
        visible = visible || IsVisible(c);
    }
    if (!visible) return "the name has no visible character";
    return std::nullopt;
}

std::string NameKey(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU has no NFKC_Casefold: ") + u_errorName(status));
    const icu::UnicodeString folded =
        fold->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size()))), status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("folding a name: ") + u_errorName(status));
    std::string key;
    folded.toUTF8String(key);
    // Spaces round and between words count once, as a reader sees them.
    std::string tidy;
    // Going byte by byte cannot split a character: in UTF-8 the byte of a space never occurs
    // inside a longer sequence. The folding has already turned U+00A0 and U+3000 into plain
    // spaces, so "  Ann   Lee " ends as "ann lee".
    for (char c : key) {
        if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
        tidy += c;
    }
    while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy;
}

std::optional<long long> DefaultNameNumber(std::string_view key) {
    constexpr std::string_view kDefault = "player ";
    if (!key.starts_with(kDefault)) return std::nullopt;
    const std::string_view digits = key.substr(kDefault.size());
    // Digits only, because from_chars would also take a minus sign: "player 42" gives 42, "player
    // -5" gives nullopt. A number too large for long long is refused by the check after the parse.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long long number = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || problem != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace qv::services
