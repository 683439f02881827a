// Reading the server's JSON answers, which come from outside: a text that does not parse, or
// nests too deep, reads as null, and a field of the wrong type as missing, never as a crash. The
// content reader's parser and value type serve, so the browser build carries one JSON library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/json_text.h"

namespace qv {

inline Json ParseAnswer(const std::string& body) {
    JsonParse parsed = ParseJson(body);
    return parsed.error ? Json() : std::move(parsed.value);
}

// The field `key` of `object` when it is a whole number.
inline std::optional<std::int64_t> WholeNumber(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

// The field `key` of `object` as text when it is a string or a whole number (an id either way).
inline std::optional<std::string> IdText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return std::nullopt;
}

}  // namespace qv
