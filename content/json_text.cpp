#include "content/json_text.h"

#include <algorithm>
#include <vector>

#include "content/messages.h"
#include "content/place.h"
#include "content/utf8.h"

namespace qv {
namespace {

// Builds the value from the parser's events, tracking the place for refusals of its own.
class ValueBuilder {
public:
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t&) { return Refuse("binary data is not JSON text"); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        if (open_.back()->contains(name)) {
            PlaceStep step(place_, name);
            return Refuse("the key " + Quote(name) + " appears twice in one object");
        }
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        syntaxPosition_ = position;
        syntaxReason_ = ex.what();
        return false;
    }

    Json& value() { return root_; }
    const std::optional<ContentError>& refusal() const { return place_.error(); }
    const std::optional<std::size_t>& syntaxPosition() const { return syntaxPosition_; }
    const std::string& syntaxReason() const { return syntaxReason_; }

private:
    // Places `value` in the open container (or as the whole value) and returns where it went.
    Json* Insert(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& slot = container[key_];
        slot = std::move(value);
        return &slot;
    }

    template <class T>
    bool Put(T&& value) {
        Insert(Json(std::forward<T>(value)));
        return true;
    }

    bool Open(Json&& container) {
        if (!open_.empty()) {
            Json& parent = *open_.back();
            if (parent.is_array())
                place_.Push(parent.size());
            else
                place_.Push(key_);
        }
        if (open_.size() >= kMaxJsonDepth)
            return Refuse("values are nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
        open_.push_back(Insert(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        if (!open_.empty()) place_.Pop();
        return true;
    }

    bool Refuse(std::string reason) {
        place_.Fail(std::move(reason));
        return false;
    }

    Json root_;
    std::vector<Json*> open_;  // containers being filled, innermost last
    std::string key_;
    PlaceTracker place_;
    std::optional<std::size_t> syntaxPosition_;
    std::string syntaxReason_;
};

// "line 3, column 7" of the byte that the parser stopped at.
std::string LineAndColumn(std::string_view text, std::size_t position) {
    const std::size_t at = std::min(position > 0 ? position - 1 : 0, text.size());
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    const std::size_t lineStart = text.rfind('\n', at > 0 ? at - 1 : 0);
    const std::size_t column = (lineStart == std::string_view::npos || at == 0) ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's explanation without its own prefixes of error kind and position, as valid UTF-8
// (it quotes the bytes it last read, whatever they were).
std::string SyntaxReason(const std::string& what) {
    std::string_view reason = what;
    if (reason.starts_with("[json.exception.")) reason.remove_prefix(std::min(reason.find("] ") + 2, reason.size()));
    if (reason.starts_with("parse error")) {
        const std::size_t colon = reason.find(": ");
        if (colon != std::string_view::npos) reason.remove_prefix(colon + 2);
    }
    constexpr std::size_t kMaxReason = 200;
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
            out += Json(key).dump() + ": ";
            Format(item, depth + 1, out);
            out += ++i < value.size() ? ",\n" : "\n";
        }
        Indent(out, depth);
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
    ValueBuilder builder;
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    if (parsed) return {std::move(builder.value()), std::nullopt};
    if (builder.refusal()) return {Json(), builder.refusal()};
    if (builder.syntaxPosition())
        return {Json(), ContentError{LineAndColumn(text, *builder.syntaxPosition()), SyntaxReason(builder.syntaxReason())}};
    return {Json(), ContentError{"/", "the text is not JSON"}};
}

std::string FormatJson(const Json& value) {
    std::string out;
    Format(value, 0, out);
    return out + "\n";
}

}  // namespace qv
