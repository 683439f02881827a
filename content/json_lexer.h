// The tokens of JSON text, for ParseJson. Positions and explanations of malformed text are the
// ones the game's messages have always shown: "line 3, column 7: syntax error while parsing
// object - unexpected ']'; expected '}'".
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

class JsonLexer {
public:
    enum class Token : std::uint8_t {
        uninitialized, literal_true, literal_false, literal_null, value_string, value_unsigned, value_integer,
        value_float, begin_array, begin_object, end_array, end_object, name_separator, value_separator,
        parse_error, end_of_input, literal_or_value
    };

    explicit JsonLexer(std::string_view text) : text_(text) {}

    Token Scan();

    // The last string token's text, or the last number's.
    std::string& text() { return buffer_; }
    std::int64_t integer() const { return integer_; }
    std::uint64_t unsigned_number() const { return unsigned_; }
    double float_number() const { return float_; }
    // Characters read so far, the one the lexer stopped at included.
    std::size_t position() const { return read_; }
    // What was read since the last string or number began, control characters shown as <U+000A>.
    std::string TokenText() const;
    const std::string& error() const { return error_; }

    static const char* NameOf(Token token);

private:
    static constexpr int kEnd = -1;

    int Get();
    void Unget();
    void Reset();
    bool SkipBom();
    Token ScanLiteral(std::string_view literal, Token token);
    Token ScanString();
    bool ScanEscape();
    bool AddEscapedCodePoint();
    int ReadHex4();
    bool ContinuationBytes(std::initializer_list<int> ranges);
    Token ScanNumber();
    Token NumberValue(Token kind);
    Token Fail(std::string message) {
        error_ = std::move(message);
        return Token::parse_error;
    }
    bool Refuse(std::string message) {
        Fail(std::move(message));
        return false;
    }
    void Add(int c) { buffer_ += static_cast<char>(c); }

    std::string_view text_;
    std::size_t next_ = 0;
    int current_ = kEnd;
    bool ungot_ = false;
    std::size_t read_ = 0;
    std::string tokenText_;
    std::string buffer_;
    std::string error_;
    std::int64_t integer_ = 0;
    std::uint64_t unsigned_ = 0;
    double float_ = 0;
};

}  // namespace qv
