#include "content/utf8.h"

namespace qv {
namespace {

// Length of the valid UTF-8 sequence that starts at `i`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

// `text` with `bad` writing out each byte that is not part of a valid sequence, and the character
// `doubled` (unless it is NUL) written twice.
template <class Bad>
std::string Rewritten(std::string_view text, Bad bad, char doubled) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            bad(static_cast<unsigned char>(text[i]), out);
            ++i;
            continue;
        }
        if (doubled != '\0' && text[i] == doubled) out += doubled;
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string SanitizedUtf8(std::string_view text) {
    return Rewritten(text, [](unsigned char, std::string& out) { out += "\xEF\xBF\xBD"; }, '\0');
}

std::string EscapedUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    static const char* hex = "0123456789ABCDEF";
    const auto escape = [](unsigned char byte, std::string& out) {
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 15];
    };
    return Rewritten(text, escape, '\\');
}

}  // namespace qv
