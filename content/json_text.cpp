/*
 * Parses JSON text into a Json value and formats such a value back as indented text. In ParseJson,
 * a Parser pulls tokens from the lexer and checks the grammar, while a ValueBuilder receives
 * values, keys and container starts and ends, and fills the tree. Each of the two can stop the
 * parse: the builder reports the place inside the value, the parser a line and column. FormatJson
 * is independent of both and walks the finished value recursively.
 */
#include "content/json_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/json_lexer.h"
#include "content/messages.h"
#include "content/place.h"
#include "content/utf8.h"

namespace qv {
namespace {

using Token = JsonLexer::Token;

// Builds the value from the parser's events, tracking the place for refusals of its own.
class ValueBuilder {
public:
    bool Put(Json value) {
        Insert(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        // The place is extended before Insert, which grows the parent and moves key_ away. An
        // array's current size is the index the new container will get; the outermost container
        // adds no step.
        if (!open_.empty()) {
            Json& parent = *open_.back();
            if (parent.is_array())
                place_.Push(parent.size());
            else
                place_.Push(key_);
        }
        // Checked after the place is extended, so the refusal names the container that is one
        // level too deep, and before it is inserted.
        if (open_.size() >= kMaxJsonDepth)
            return Refuse("values are nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
        // The stored pointer stays valid because only the innermost open container grows; its
        // ancestors' item vectors are left alone until it closes.
        open_.push_back(Insert(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        // The outermost container pushed no step in Open, so there is none to take back.
        if (!open_.empty()) place_.Pop();
        return true;
    }

    bool Key(std::string& name) {
        // A repeated key is refused as soon as it is read, before its value. The step adds the
        // name to the place, which otherwise ends at the enclosing object.
        if (open_.back()->contains(name)) {
            PlaceStep step(place_, name);
            return Refuse("the key " + Quote(name) + " appears twice in one object");
        }
        key_ = std::move(name);
        return true;
    }

    Json& value() { return root_; }
    const std::optional<ContentError>& refusal() const { return place_.error(); }

private:
    // Places `value` in the open container (or as the whole value) and returns where it went.
    Json* Insert(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) return &container.emplace_back(std::move(value));
        container.add_new(std::move(key_), std::move(value));  // Key() has refused a repeated key
        return &container.back();
    }

    bool Refuse(std::string reason) {
        place_.Fail(std::move(reason));
        return false;
    }

    Json root_;
    std::vector<Json*> open_;  // containers being filled, innermost last
    // One key is enough for all levels: Insert uses it up when the member's value or container
    // starts, before a nested key can arrive.
    std::string key_;
    PlaceTracker place_;
};

// Reads tokens into the builder, the order of its events and the wording of syntax errors as
// the game has always had them.
class Parser {
public:
    explicit Parser(std::string_view text) : lexer_(text) {}

    bool Parse() {
        Next();
        if (!ParseValues()) return false;
        // Anything but whitespace after the complete value is an error, as the 2 in "1 2".
        if (Next() != Token::end_of_input) return SyntaxError(Token::end_of_input, "value");
        return true;
    }

    ValueBuilder& builder() { return builder_; }
    const std::optional<std::size_t>& syntaxPosition() const { return syntaxPosition_; }
    const std::string& syntaxReason() const { return syntaxReason_; }

private:
    Token Next() { return last_ = lexer_.Scan(); }

    bool Fail(std::string reason) {
        syntaxPosition_ = lexer_.position();
        syntaxReason_ = std::move(reason);
        return false;
    }

    bool SyntaxError(Token expected, const char* context) {
        std::string message = std::string("syntax error while parsing ") + context + " - ";
        // A lexer failure brings its own explanation and the text read; otherwise the token was
        // well formed but out of place, and its name is enough. Passing uninitialized as the
        // expected token leaves out the last part.
        if (last_ == Token::parse_error)
            message += lexer_.error() + "; last read: '" + lexer_.TokenText() + "'";
        else
            message += std::string("unexpected ") + JsonLexer::NameOf(last_);
        if (expected != Token::uninitialized) message += std::string("; expected ") + JsonLexer::NameOf(expected);
        return Fail(std::move(message));
    }

    // After a key: the separator, then the next token, which starts the key's value.
    bool KeyAndSeparator() {
        if (!builder_.Key(lexer_.text())) return false;
        if (Next() != Token::name_separator) return SyntaxError(Token::name_separator, "object separator");
        Next();
        return true;
    }

    // One value from the current token on, containers with an explicit stack of their brackets.
    bool ParseValues() {
        // Holds '{' or '[' for each container that has content still to come, so nesting uses no
        // recursion here. In the switch, continue goes on to the first value inside a new
        // container, and break means that a value is complete.
        std::string open;
        for (;;) {
            switch (last_) {
                case Token::begin_object:
                    if (!builder_.Open(Json::object())) return false;
                    // An empty object is complete at once and never enters open. Otherwise the
                    // token just read must be its first key.
                    if (Next() == Token::end_object) {
                        builder_.Close();
                        break;
                    }
                    if (last_ != Token::value_string) return SyntaxError(Token::value_string, "object key");
                    if (!KeyAndSeparator()) return false;
                    open.push_back('{');
                    continue;
                case Token::begin_array:
                    if (!builder_.Open(Json::array())) return false;
                    if (Next() == Token::end_array) {
                        builder_.Close();
                        break;
                    }
                    open.push_back('[');
                    continue;
                case Token::value_float:
                    // A number outside the range of a double is refused here, since Json could
                    // write an infinity back only as null.
                    if (!std::isfinite(lexer_.float_number()))
                        return Fail("number overflow parsing '" + lexer_.TokenText() + "'");
                    builder_.Put(lexer_.float_number());
                    break;
                case Token::literal_false: builder_.Put(false); break;
                case Token::literal_true: builder_.Put(true); break;
                case Token::literal_null: builder_.Put(nullptr); break;
                case Token::value_integer: builder_.Put(lexer_.integer()); break;
                case Token::value_unsigned: builder_.Put(lexer_.unsigned_number()); break;
                // The text can be moved out because the lexer clears its buffer when the next
                // string or number begins.
                case Token::value_string: builder_.Put(std::move(lexer_.text())); break;
                case Token::parse_error: return SyntaxError(Token::uninitialized, "value");
                default: return SyntaxError(Token::literal_or_value, "value");
            }
            // The value is complete: what follows it in its container.
            for (;;) {
                if (open.empty()) return true;
                if (open.back() == '[') {
                    if (Next() == Token::value_separator) {
                        // The token after the comma must start a value. In "[1,]" it is the
                        // closing bracket, which the switch refuses in its default case.
                        Next();
                        break;
                    }
                    if (last_ != Token::end_array) return SyntaxError(Token::end_array, "array");
                } else {
                    if (Next() == Token::value_separator) {
                        if (Next() != Token::value_string) return SyntaxError(Token::value_string, "object key");
                        if (!KeyAndSeparator()) return false;
                        break;
                    }
                    if (last_ != Token::end_object) return SyntaxError(Token::end_object, "object");
                }
                // A closed container is itself a complete value, so the loop goes round again for
                // its parent. In "[[1]]" the first ] closes the inner array, the second closes the
                // outer one, and the empty stack ends the parse.
                builder_.Close();
                open.pop_back();
            }
        }
    }

    JsonLexer lexer_;
    ValueBuilder builder_;
    Token last_ = Token::uninitialized;
    std::optional<std::size_t> syntaxPosition_;
    std::string syntaxReason_;
};

// "line 3, column 7" of the byte that the parser stopped at.
std::string LineAndColumn(std::string_view text, std::size_t position) {
    // The position counts characters read, so the byte's index is one less. It is capped at the
    // text's size, because reading the end of input counts as well.
    const std::size_t at = std::min(position > 0 ? position - 1 : 0, text.size());
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    const std::size_t lineStart = text.rfind('\n', at > 0 ? at - 1 : 0);
    const std::size_t column = (lineStart == std::string_view::npos || at == 0) ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's explanation as valid UTF-8 (it quotes the bytes it last read, whatever they were),
// and not too long.
std::string SyntaxReason(std::string_view reason) {
    constexpr std::size_t kMaxReason = 200;
    // Cut before it is sanitized, so that a character split by the cut is handled along with other
    // malformed bytes.
    std::string out = SanitizedUtf8(reason.substr(0, kMaxReason));
    return reason.size() > kMaxReason ? out + "..." : out;
}

bool IsPlain(const Json& value) { return !value.is_array() && !value.is_object(); }

void Indent(std::string& out, std::size_t depth) { out.append(depth * 2, ' '); }

void Format(const Json& value, std::size_t depth, std::string& out) {
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, item] : value.items()) {
            Indent(out, depth + 1);
            AppendJsonString(out, key);
            out += ": ";
            Format(item, depth + 1, out);
            out += ++i < value.size() ? ",\n" : "\n";
        }
        Indent(out, depth);
        // Arrays are spread over lines only if they hold another array or object: [1, 2, 3] stays
        // on one line, while [[1, 2], [3]] gets a line for each inner array. An empty array
        // becomes [] in the next branch, and an empty object falls through to dump and becomes {}.
        out += "}";
    } else if (value.is_array() && !value.empty() && !std::all_of(value.begin(), value.end(), IsPlain)) {
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            Indent(out, depth + 1);
            Format(value[i], depth + 1, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        Indent(out, depth);
        out += "]";
    } else if (value.is_array()) {
        out += "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        out += "]";
    } else {
        out += value.dump();
    }
}

}  // namespace

JsonParse ParseJson(std::string_view text) {
    Parser parser(text);
    const bool parsed = parser.Parse();
    ValueBuilder& builder = parser.builder();
    if (parsed) return {std::move(builder.value()), std::nullopt};
    // A refusal by the builder leaves the syntax position unset, so this tells the two kinds of
    // failure apart. The partly built value is dropped and null is returned with the error.
    if (builder.refusal()) return {Json(), builder.refusal()};
    if (parser.syntaxPosition())
        return {Json(), ContentError{LineAndColumn(text, *parser.syntaxPosition()), SyntaxReason(parser.syntaxReason())}};
    return {Json(), ContentError{"/", "the text is not JSON"}};
}

std::string FormatJson(const Json& value) {
    std::string out;
    Format(value, 0, out);
    // The text ends with a line break, which Format itself never adds after the outermost value.
    return out + "\n";
}

}  // namespace qv
