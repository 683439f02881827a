// Reading the server's JSON answers, which come from outside: a field of the wrong type reads as
// missing, never as a crash.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qv {

// The field `key` of `object` when it is a whole number.
inline std::optional<std::int64_t> WholeNumber(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

// The field `key` of `object` as text when it is a string or a whole number (an id either way).
inline std::optional<std::string> IdText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return std::nullopt;
}

}  // namespace qv
