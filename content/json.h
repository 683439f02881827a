// The JSON value of scene files, level files, the state dump and the services' answers. Keys keep
// the order they were written in, so that a file written back lists fields in the order the
// components declare them and diffs stay small. Whole numbers keep their kind: written with a
// minus sign they are signed, without one unsigned, as the readers' range checks expect.
//
// A plain class rather than a general JSON library: the browser build downloads every byte of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

class Json {
public:
    enum class value_t : std::uint8_t { null, object, array, string, boolean, number_integer, number_unsigned, number_float };
    using iterator = std::vector<Json>::iterator;
    using const_iterator = std::vector<Json>::const_iterator;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : type_(value_t::boolean), boolean_(value) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Json(T value) {
        if constexpr (std::is_signed_v<T>)
            SetInteger(value);
        else
            SetUnsigned(value);
    }
    Json(double value) : type_(value_t::number_float), float_(value) {}
    Json(float value) : Json(static_cast<double>(value)) {}
    Json(std::string value) : type_(value_t::string), string_(std::move(value)) {}
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(const char* value) : Json(std::string(value)) {}
    // An object when every item is a pair ["key", value], else an array: {{"a", 1}, {"b", 2}}.
    Json(std::initializer_list<Json> items);
    // Out of line: a value's three containers are torn down and copied in one place, not at
    // every temporary of a literal such as {{"a", 1}}.
    Json(const Json& other);
    Json(Json&& other) noexcept = default;
    Json& operator=(const Json& other) = default;
    Json& operator=(Json&& other) noexcept = default;
    ~Json();

    static Json array(std::initializer_list<Json> items = {});
    static Json object();
    // An object of these members, in this order; their keys differ. Lighter than {{"a", 1}},
    // which builds each member as a pair array first and looks the keys up.
    static Json object(std::initializer_list<std::pair<std::string_view, Json>> members);

    value_t type() const { return type_; }
    bool is_null() const { return type_ == value_t::null; }
    bool is_boolean() const { return type_ == value_t::boolean; }
    bool is_number() const { return is_number_integer() || is_number_float(); }
    // Signed or unsigned.
    bool is_number_integer() const { return type_ == value_t::number_integer || is_number_unsigned(); }
    bool is_number_unsigned() const { return type_ == value_t::number_unsigned; }
    bool is_number_float() const { return type_ == value_t::number_float; }
    bool is_string() const { return type_ == value_t::string; }
    bool is_array() const { return type_ == value_t::array; }
    bool is_object() const { return type_ == value_t::object; }
    bool is_structured() const { return is_array() || is_object(); }

    // Numbers convert to any arithmetic type, as a cast would; a string gives its text.
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, std::string>)
            return string_;
        else if constexpr (std::is_same_v<T, bool>)
            return boolean_;
        else if (type_ == value_t::number_float)
            return static_cast<T>(float_);
        else if (type_ == value_t::number_unsigned)
            return static_cast<T>(unsigned_);
        else
            return static_cast<T>(integer_);
    }
    template <class T>
        requires std::is_same_v<T, const std::string&>
    const std::string& get_ref() const {
        return string_;
    }

    // Items of an array or object (values, in order); scalars have none here.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Arrays. Writing past the end, or into null, grows the array with nulls.
    Json& operator[](std::size_t index);
    const Json& operator[](std::size_t index) const { return items_[index]; }
    Json& back() { return items_.back(); }
    void push_back(Json value);
    Json& emplace_back(Json value);

    // Objects. Writing a missing key, or into null, adds the key at the end.
    Json& operator[](std::string_view key);
    // A missing key reads as null.
    const Json& operator[](std::string_view key) const;
    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return is_object() && find(key) != end(); }
    Json value(std::string_view key, Json fallback) const;
    void erase(std::string_view key);
    // An array's item or an object's member.
    iterator erase(const_iterator at);
    // Appends a key that the object does not hold yet, without looking for it first.
    void add_new(std::string key, Json value);
    void reserve(std::size_t count);

    struct Member {
        const std::string& key;
        const Json& value;
    };
    class MemberRange;
    MemberRange items() const;

    // Compact text, or with `indent` spaces a level and one item a line.
    std::string dump(int indent = -1) const;

    friend bool operator==(const Json& a, const Json& b);

private:
    void SetInteger(std::int64_t value) {
        type_ = value_t::number_integer;
        integer_ = value;
    }
    void SetUnsigned(std::uint64_t value) {
        type_ = value_t::number_unsigned;
        unsigned_ = value;
    }
    void Dump(std::string& out, int indent, int depth) const;

    value_t type_ = value_t::null;
    union {
        bool boolean_;
        std::int64_t integer_ = 0;
        std::uint64_t unsigned_;
        double float_;
    };
    std::string string_;
    std::vector<Json> items_;         // an array's items or an object's values
    std::vector<std::string> keys_;   // an object's keys, one for each of items_
};

class Json::MemberRange {
public:
    class Iterator {
    public:
        Iterator(const Json& object, std::size_t index) : object_(&object), index_(index) {}
        Member operator*() const { return {object_->keys_[index_], object_->items_[index_]}; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        const Json* object_;
        std::size_t index_;
    };
    explicit MemberRange(const Json& object) : object_(object) {}
    Iterator begin() const { return {object_, 0}; }
    Iterator end() const { return {object_, object_.keys_.size()}; }

private:
    const Json& object_;
};

inline Json::MemberRange Json::items() const { return MemberRange(*this); }

// `text` in double quotes, with JSON's escapes for quotes, backslashes and control characters.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace qv
