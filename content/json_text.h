// JSON text to values and back, without exceptions: a text that does not parse is refused with
// its line and column, and nesting is bounded so that no input can exhaust the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/json.h"

namespace qv {

// Deeper than any scene needs (an object level takes two), shallow enough for every recursion.
inline constexpr std::size_t kMaxJsonDepth = 128;

struct JsonParse {
    Json value;
    std::optional<ContentError> error;
};

// Parses one JSON value filling the whole text. Duplicate keys in an object are refused.
JsonParse ParseJson(std::string_view text);

// Indented text, one key per line, short arrays of plain values on one line; ends with a newline.
// Every string in `value` must be valid UTF-8.
std::string FormatJson(const Json& value);

}  // namespace qv
