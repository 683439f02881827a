/*
 * Builds, searches, changes, compares and prints JSON values. An object lives in two parallel
 * vectors, keys in keys_ and values in items_, so a change to its members has to touch both at the
 * same index; an array uses items_ alone. Lookup scans keys_ from the front and carries the index
 * it finds over to items_. A null value becomes an array or an object at the first write into it,
 * whereas reading a missing key through a const value changes nothing. Printing is one recursive
 * walk that appends to a single string.
 */
#include "content/json.h"

#include <algorithm>
#include <cmath>

#include "engine/decimal_writer.h"

namespace qv {
namespace {

bool IsPair(const Json& item) { return item.is_array() && item.size() == 2 && item[0].is_string(); }

void Indent(std::string& out, int indent, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

void AppendHexEscape(std::string& out, unsigned char c) {
    constexpr char kHex[] = "0123456789abcdef";
    out.append("\\u00");
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

}  // namespace

Json::Json(std::initializer_list<Json> items) {
    // all_of holds for no items at all, so the size test is what makes an empty list an array. A
    // list of string pairs such as {{"a", "b"}, {"c", "d"}} becomes an object; Json::array keeps
    // it an array.
    if (items.size() > 0 && std::all_of(items.begin(), items.end(), IsPair)) {
        type_ = value_t::object;
        // The first of two equal keys wins: {{"a", 1}, {"a", 2}} gives {"a": 1}.
        for (const Json& pair : items)
            if (!contains(pair[0].string_)) add_new(pair[0].string_, pair[1]);
    } else {
        type_ = value_t::array;
        items_.assign(items.begin(), items.end());
    }
}

Json::Json(const Json& other) = default;
Json::~Json() = default;

Json Json::array(std::initializer_list<Json> items) {
    Json out;
    out.type_ = value_t::array;
    out.items_.assign(items.begin(), items.end());
    return out;
}

Json Json::object() {
    Json out;
    out.type_ = value_t::object;
    return out;
}

Json Json::object(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json out = object();
    out.reserve(members.size());
    for (const auto& [key, value] : members) out.add_new(std::string(key), value);
    return out;
}

std::size_t Json::size() const {
    if (is_structured()) return items_.size();
    return is_null() ? 0 : 1;
}

Json& Json::operator[](std::size_t index) {
    if (is_null()) type_ = value_t::array;
    // Index 2 in an empty array makes three items. Growth may move the items, so references taken
    // earlier may no longer be valid.
    if (index >= items_.size()) items_.resize(index + 1);
    return items_[index];
}

void Json::push_back(Json value) { emplace_back(std::move(value)); }

Json& Json::emplace_back(Json value) {
    if (is_null()) type_ = value_t::array;
    return items_.emplace_back(std::move(value));
}

Json& Json::operator[](std::string_view key) {
    if (is_null()) type_ = value_t::object;
    if (const auto it = find(key); it != end()) return *it;
    add_new(std::string(key), nullptr);
    return items_.back();
}

const Json& Json::operator[](std::string_view key) const {
    // Static and shared by all misses, so the returned reference outlives the call.
    static const Json kNull = nullptr;
    const auto it = find(key);
    return it == end() ? kNull : *it;
}

Json::iterator Json::find(std::string_view key) {
    if (!is_object()) return end();
    const auto at = std::find(keys_.begin(), keys_.end(), key);
    // A miss leaves `at` at the end of keys_; as both vectors are equally long, the same offset
    // gives end().
    return items_.begin() + (at - keys_.begin());
}

Json::const_iterator Json::find(std::string_view key) const {
    if (!is_object()) return end();
    const auto at = std::find(keys_.begin(), keys_.end(), key);
    return items_.begin() + (at - keys_.begin());
}

Json Json::value(std::string_view key, Json fallback) const {
    const auto it = find(key);
    // A member that is present but null is returned as null, not as the fallback.
    return it == end() ? std::move(fallback) : *it;
}

void Json::erase(std::string_view key) {
    const auto at = std::find(keys_.begin(), keys_.end(), key);
    if (at == keys_.end()) return;
    // items_ goes first because the erase from keys_ invalidates `at`, which the offset is
    // computed from.
    items_.erase(items_.begin() + (at - keys_.begin()));
    keys_.erase(at);
}

Json::iterator Json::erase(const_iterator at) {
    if (is_object()) keys_.erase(keys_.begin() + (at - items_.cbegin()));
    return items_.erase(at);
}

void Json::add_new(std::string key, Json value) {
    if (is_null()) type_ = value_t::object;
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

void Json::reserve(std::size_t count) {
    items_.reserve(count);
    // Room for keys is reserved only when the type is already object, so the type has to be set
    // first, as object(members) does.
    if (is_object()) keys_.reserve(count);
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: bytes of 0x80 and up would be negative
                // and be escaped as control characters. They pass through unchanged instead.
                if (static_cast<unsigned char>(c) < 0x20)
                    AppendHexEscape(out, static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    out += '"';
}

void Json::Dump(std::string& out, int indent, int depth) const {
    switch (type_) {
        case value_t::null: out += "null"; return;
        case value_t::boolean: out += boolean_ ? "true" : "false"; return;
        case value_t::number_integer: out += std::to_string(integer_); return;
        case value_t::number_unsigned: out += std::to_string(unsigned_); return;
        case value_t::number_float:
            // JSON has no NaN or infinity, so these are written as null.
            if (std::isfinite(float_))
                AppendJsonDouble(out, float_);
            else
                out += "null";
            return;
        case value_t::string: AppendJsonString(out, string_); return;
        case value_t::array:
        case value_t::object: break;
    }
    const bool isObject = is_object();
    out += isObject ? '{' : '[';
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) out += ',';
        if (indent >= 0) Indent(out, indent, depth + 1);
        if (isObject) {
            AppendJsonString(out, keys_[i]);
            out += indent >= 0 ? ": " : ":";
        }
        items_[i].Dump(out, indent, depth + 1);
    }
    if (indent >= 0 && !items_.empty()) Indent(out, indent, depth);
    out += isObject ? '}' : ']';
}

std::string Json::dump(int indent) const {
    std::string out;
    Dump(out, indent, 0);
    return out;
}

bool operator==(const Json& a, const Json& b) {
    using Type = Json::value_t;
    if (a.is_number() && b.is_number() && a.type_ != b.type_) {
        // Compared as doubles, 1 equals 1.0, but whole numbers beyond 2^53 may round:
        // 9007199254740993 equals 9007199254740992.0.
        if (a.is_number_float() || b.is_number_float()) return a.get<double>() == b.get<double>();
        // A signed and an unsigned whole number: a negative one has the bits of a large one.
        const Json& signedOne = a.is_number_unsigned() ? b : a;
        const Json& unsignedOne = a.is_number_unsigned() ? a : b;
        return signedOne.integer_ >= 0 && static_cast<std::uint64_t>(signedOne.integer_) == unsignedOne.unsigned_;
    }
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case Type::null: return true;
        case Type::boolean: return a.boolean_ == b.boolean_;
        case Type::number_integer: return a.integer_ == b.integer_;
        case Type::number_unsigned: return a.unsigned_ == b.unsigned_;
        case Type::number_float: return a.float_ == b.float_;
        case Type::string: return a.string_ == b.string_;
        // Key order counts: {"a": 1, "b": 2} differs from {"b": 2, "a": 1}.
        case Type::object: return a.keys_ == b.keys_ && a.items_ == b.items_;
        case Type::array: return a.items_ == b.items_;
    }
    return false;
}

}  // namespace qv
