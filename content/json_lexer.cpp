/*
 * Splits JSON text into tokens, one for each Scan call, and words the explanation of malformed
 * input. Scan skips whitespace and picks a routine by the first character, which that routine
 * finds already read in current_. Get and Unget do all the reading and keep the position and the
 * recently read text in step. String and number text gathers in buffer_, and NumberValue turns the
 * number text into one of three number fields. A failure stores its message and surfaces as
 * parse_error.
 */
#include "content/json_lexer.h"

#include "engine/decimal_number.h"

namespace qv {
namespace {

// Takes an int so that kEnd, which is -1, can be passed and is simply not a digit.
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Indexed by character code, so the code must lie between 0 and 31.
constexpr const char* kControlNames[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF",
                                         "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                         "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

std::string Hex4(unsigned value) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "0000";
    // Fills the digits from the right, four bits at a time: 0x1F gives F, then 1, and the leading
    // zeros stay, for "001F".
    for (int i = 3; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kHex[value & 15];
    return out;
}

std::string ControlMessage(int c) {
    const std::string code = Hex4(static_cast<unsigned>(c));
    std::string message = "invalid string: control character U+" + code + " (" + kControlNames[c] +
                          ") must be escaped to \\u" + code;
    const char shortForm[] = {0, 0, 0, 0, 0, 0, 0, 0, 'b', 't', 'n', 0, 'f', 'r'};
    if (c < static_cast<int>(sizeof shortForm) && shortForm[c]) message += std::string(" or \\") + shortForm[c];
    return message;
}

// The lead byte tells the length and each further byte carries six bits. U+20AC takes the
// three-byte branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
    auto put = [&out](unsigned byte) { out += static_cast<char>(byte); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp <= 0x7FF) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp <= 0xFFFF) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

constexpr const char* kIllFormed = "invalid string: ill-formed UTF-8 byte";
constexpr const char* kNeedsHex = "invalid string: '\\u' must be followed by 4 hex digits";
constexpr const char* kLoneHigh = "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";

}  // namespace

const char* JsonLexer::NameOf(Token token) {
    switch (token) {
        case Token::uninitialized: return "<uninitialized>";
        case Token::literal_true: return "true literal";
        case Token::literal_false: return "false literal";
        case Token::literal_null: return "null literal";
        case Token::value_string: return "string literal";
        case Token::value_unsigned:
        case Token::value_integer:
        case Token::value_float: return "number literal";
        case Token::begin_array: return "'['";
        case Token::begin_object: return "'{'";
        case Token::end_array: return "']'";
        case Token::end_object: return "'}'";
        case Token::name_separator: return "':'";
        case Token::value_separator: return "','";
        case Token::parse_error: return "<parse error>";
        case Token::end_of_input: return "end of input";
        case Token::literal_or_value: return "'[', '{', or a literal";
    }
    return "unknown token";
}

int JsonLexer::Get() {
    ++read_;
    // A character given back is still in current_, so it is returned again without moving next_.
    // Reading the end counts in read_ too, which puts the position one past the last byte. Bytes
    // go through unsigned char so that none can equal kEnd.
    if (ungot_)
        ungot_ = false;
    else
        current_ = next_ < text_.size() ? static_cast<unsigned char>(text_[next_++]) : kEnd;
    if (current_ != kEnd) tokenText_ += static_cast<char>(current_);
    return current_;
}

// Gives back one character only; a second call needs a Get in between. The end of input was not
// added to tokenText_, so nothing is removed for it.
void JsonLexer::Unget() {
    ungot_ = true;
    --read_;
    if (current_ != kEnd) tokenText_.pop_back();
}

void JsonLexer::Reset() {
    buffer_.clear();
    // The token's first character has been read before this call, so it is kept as the start of
    // the quoted text.
    tokenText_.assign(1, static_cast<char>(current_));
}

std::string JsonLexer::TokenText() const {
    std::string out;
    for (const char c : tokenText_) {
        if (static_cast<unsigned char>(c) <= 0x1F)
            out += "<U+" + Hex4(static_cast<unsigned char>(c)) + ">";
        else
            out += c;
    }
    return out;
}

bool JsonLexer::SkipBom() {
    // Once the first byte is 0xEF the other two must follow. Any other first byte is given back,
    // so that Scan reads it as ordinary text.
    if (Get() == 0xEF) return Get() == 0xBB && Get() == 0xBF;
    Unget();
    return true;
}

JsonLexer::Token JsonLexer::Scan() {
    if (read_ == 0 && !SkipBom()) return Fail("invalid BOM; must be 0xEF 0xBB 0xBF if given");
    // Reads at least once, which moves past the previous token and leaves current_ on the first
    // character of the new one.
    do Get();
    while (current_ == ' ' || current_ == '\t' || current_ == '\n' || current_ == '\r');
    switch (current_) {
        case '[': return Token::begin_array;
        case ']': return Token::end_array;
        case '{': return Token::begin_object;
        case '}': return Token::end_object;
        case ':': return Token::name_separator;
        case ',': return Token::value_separator;
        case 't': return ScanLiteral("true", Token::literal_true);
        case 'f': return ScanLiteral("false", Token::literal_false);
        case 'n': return ScanLiteral("null", Token::literal_null);
        case '"': return ScanString();
        // A zero byte outside a string ends the input just as running out of text does.
        case '\0':
        case kEnd: return Token::end_of_input;
        default:
            if (current_ == '-' || IsDigit(current_)) return ScanNumber();
            return Fail("invalid literal");
    }
}

JsonLexer::Token JsonLexer::ScanLiteral(std::string_view literal, Token token) {
    // Starts at 1 because Scan has matched the first letter. What follows the word is not looked
    // at: "truex" gives a true token, and the next Scan fails at x.
    for (std::size_t i = 1; i < literal.size(); ++i)
        if (Get() != static_cast<unsigned char>(literal[i])) return Fail("invalid literal");
    return token;
}

JsonLexer::Token JsonLexer::ScanString() {
    Reset();
    for (;;) {
        const int c = Get();
        // Tested before the control characters: kEnd is below 0x20 as well, and ControlMessage
        // would use it as a table index.
        if (c == kEnd) return Fail("invalid string: missing closing quote");
        if (c == '"') return Token::value_string;
        if (c == '\\') {
            if (!ScanEscape()) return Token::parse_error;
        } else if (c < 0x20) {
            return Fail(ControlMessage(c));
        } else if (c < 0x80) {
            Add(c);
        } else {
            // The bytes each lead byte may be followed by in well-formed UTF-8.
            bool good = false;
            // Lead bytes 0xC0, 0xC1 and those above 0xF4 have no branch and are refused. The
            // narrower second-byte ranges keep out overlong forms after 0xE0 and 0xF0, surrogates
            // after 0xED, and values above U+10FFFF after 0xF4. 0xED has to come before the range
            // 0xE1 to 0xEF, which includes it.
            if (c >= 0xC2 && c <= 0xDF) good = ContinuationBytes({0x80, 0xBF});
            else if (c == 0xE0) good = ContinuationBytes({0xA0, 0xBF, 0x80, 0xBF});
            else if (c == 0xED) good = ContinuationBytes({0x80, 0x9F, 0x80, 0xBF});
            else if (c >= 0xE1 && c <= 0xEF) good = ContinuationBytes({0x80, 0xBF, 0x80, 0xBF});
            else if (c == 0xF0) good = ContinuationBytes({0x90, 0xBF, 0x80, 0xBF, 0x80, 0xBF});
            else if (c >= 0xF1 && c <= 0xF3) good = ContinuationBytes({0x80, 0xBF, 0x80, 0xBF, 0x80, 0xBF});
            else if (c == 0xF4) good = ContinuationBytes({0x80, 0x8F, 0x80, 0xBF, 0x80, 0xBF});
            else return Fail(kIllFormed);
            if (!good) return Token::parse_error;
        }
    }
}

// The ranges are pairs of lowest and highest value, one pair for each expected byte, so the list
// needs an even length. For E2 82 AC the lead E2 is added first, then 82 and AC are each checked
// against 0x80 to 0xBF. The end of input fails the lower bound.
bool JsonLexer::ContinuationBytes(std::initializer_list<int> ranges) {
    Add(current_);
    for (auto range = ranges.begin(); range != ranges.end(); range += 2) {
        if (Get() < range[0] || current_ > range[1]) return Refuse(kIllFormed);
        Add(current_);
    }
    return true;
}

bool JsonLexer::ScanEscape() {
    switch (Get()) {
        case '"': Add('"'); return true;
        case '\\': Add('\\'); return true;
        case '/': Add('/'); return true;
        case 'b': Add('\b'); return true;
        case 'f': Add('\f'); return true;
        case 'n': Add('\n'); return true;
        case 'r': Add('\r'); return true;
        case 't': Add('\t'); return true;
        case 'u': return AddEscapedCodePoint();
        default: return Refuse("invalid string: forbidden character after backslash");
    }
}

bool JsonLexer::AddEscapedCodePoint() {
    const int first = ReadHex4();
    if (first < 0) return Refuse(kNeedsHex);
    unsigned codePoint = static_cast<unsigned>(first);
    if (first >= 0xD800 && first <= 0xDBFF) {
        // The second Get runs only if the first found a backslash, so a failure stops at the first
        // wrong character.
        if (!(Get() == '\\' && Get() == 'u')) return Refuse(kLoneHigh);
        const int second = ReadHex4();
        if (second < 0) return Refuse(kNeedsHex);
        if (second < 0xDC00 || second > 0xDFFF) return Refuse(kLoneHigh);
        // The constant removes both surrogate bases and adds 0x10000 in one step: (0xD800 << 10) +
        // 0xDC00 - 0x10000 is 0x35FDC00. The pair D83D DE00 gives 0x360F400 + 0xDE00 - 0x35FDC00 =
        // 0x1F600.
        codePoint = (codePoint << 10) + static_cast<unsigned>(second) - 0x35FDC00u;
    } else if (first >= 0xDC00 && first <= 0xDFFF) {
        return Refuse("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
    }
    AppendUtf8(buffer_, codePoint);
    return true;
}

// Returns 0 to 0xFFFF, or -1 at the first character that is not a hex digit, the end of input
// included.
int JsonLexer::ReadHex4() {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = Get();
        int digit = -1;
        if (IsDigit(c)) digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, the character after it left unread.
JsonLexer::Token JsonLexer::ScanNumber() {
    Reset();
    Token kind = Token::value_unsigned;
    // Stops with the first non-digit already read into current_, where the checks for a fraction
    // and an exponent look for it.
    auto addDigits = [this] {
        while (IsDigit(Get())) Add(current_);
    };
    if (current_ == '-') {
        Add(current_);
        kind = Token::value_integer;
        if (!IsDigit(Get())) return Fail("invalid number; expected digit after '-'");
    }
    Add(current_);
    // No digit may follow a leading zero. "01" yields the number 0, and the 1 becomes a token of
    // its own, which the parser then finds out of place.
    if (current_ == '0')
        Get();
    else
        addDigits();
    if (current_ == '.') {
        Add(current_);
        kind = Token::value_float;
        if (!IsDigit(Get())) return Fail("invalid number; expected digit after '.'");
        Add(current_);
        addDigits();
    }
    if (current_ == 'e' || current_ == 'E') {
        Add(current_);
        kind = Token::value_float;
        if (Get() == '+' || current_ == '-') {
            Add(current_);
            if (!IsDigit(Get())) return Fail("invalid number; expected digit after exponent sign");
        } else if (!IsDigit(current_)) {
            return Fail("invalid number; expected '+', '-', or digit after exponent");
        }
        Add(current_);
        addDigits();
    }
    // By now one character beyond the number has been read on each path. Giving it back lets the
    // next Scan see the ] in "12]".
    Unget();
    return NumberValue(kind);
}

// Whole numbers that fit 64 bits stay whole; the others, and any with a fraction or exponent, are doubles.
JsonLexer::Token JsonLexer::NumberValue(Token kind) {
    if (kind != Token::value_float) {
        const bool negative = kind == Token::value_integer;
        // A negative number may reach 2^63 in magnitude, one more than a positive int64_t can
        // hold.
        const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : ~std::uint64_t{0};
        std::uint64_t magnitude = 0;
        bool fits = true;
        for (std::size_t i = negative ? 1 : 0; i < buffer_.size() && fits; ++i) {
            const auto digit = static_cast<std::uint64_t>(buffer_[i] - '0');
            // Tests before multiplying, so that an overflow is noticed rather than wrapped. For
            // 18446744073709551615 the last step compares 1844674407370955161 with the same number
            // and fits; with a final 6 the bound drops by one and the number becomes a double.
            fits = magnitude <= (limit - digit) / 10;
            magnitude = magnitude * 10 + digit;
        }
        if (fits) {
            if (!negative) {
                unsigned_ = magnitude;
            } else {
                // The magnitude 2^63 has no positive int64_t to negate, so the minimum is given
                // directly.
                integer_ = magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
            }
            return kind;
        }
    }
    float_ = ReadDecimal(buffer_.c_str(), nullptr);
    return Token::value_float;
}

}  // namespace qv
