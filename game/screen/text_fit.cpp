#include "game/screen/text_fit.h"

#include <cstring>

namespace qv {
namespace {

constexpr float kBoldWidening = 1.1f;
constexpr const char* kEllipsis = "...";

// The width of one character, from the regular face's advances rounded up; any character beyond
// ASCII (accented letters, other scripts, the mark for a missing glyph) counts a whole em.
float CharacterEms(unsigned char c) {
    if (c >= 0x80) return 1.0f;
    if (c == ' ') return 0.32f;
    if (std::strchr("il.,:;!|'j", c)) return 0.3f;
    if (std::strchr("ftrI()[]", c)) return 0.42f;
    if (c == 'm' || c == 'W') return 1.0f;
    if (c == 'w' || c == 'M') return 0.88f;
    if (c >= 'a' && c <= 'z') return 0.63f;
    if (c >= 'A' && c <= 'Z') return 0.78f;
    if (c >= '0' && c <= '9') return 0.64f;
    return 0.84f;
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

float TextEms(const std::string& text, bool bold) {
    float ems = 0;
    for (const char c : text)
        if (StartsCharacter(c)) ems += CharacterEms(static_cast<unsigned char>(c));
    return bold ? ems * kBoldWidening : ems;
}

std::string FitToEms(const std::string& text, float ems, bool bold) {
    if (TextEms(text, bold) <= ems) return text;
    const float room = ems - TextEms(kEllipsis, bold);
    float used = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (!StartsCharacter(text[k])) continue;
        used += CharacterEms(static_cast<unsigned char>(text[k])) * (bold ? kBoldWidening : 1.0f);
        if (used > room) return text.substr(0, k) + kEllipsis;
    }
    return text;
}

}  // namespace qv
