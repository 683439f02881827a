// Wording of refusals: values quoted safely on one line, what was expected and what was found,
// and a suggestion for a likely typo.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/json.h"

namespace qv {

// `text` in double quotes, control characters escaped and long texts shortened, so that a
// message stays on one line whatever a file holds.
std::string Quote(std::string_view text);

// The same without the quotes: a file's own text (a key) where a message shows it bare.
std::string OneLine(std::string_view text);

// "the string \"Blue\"", "an array of 3", "null", ...
std::string Describe(const Json& value);

// "expected <what>, found <description of value>"
std::string Expected(std::string_view what, const Json& found);

// " (did you mean \"Width\"?)" when one of `choices` is a near miss of `name`, otherwise "".
std::string DidYouMean(std::string_view name, std::span<const std::string_view> choices);

// The first key of the object `json` that is neither in `known` nor in `more`, or null when all are.
const std::string* FirstUnknownKey(const Json& json, std::span<const std::string_view> known,
                                   std::span<const std::string_view> more = {});

// "unknown key \"Widht\" (did you mean \"Width\"?)": the refusal of a key that is in neither list.
std::string UnknownKey(std::string_view key, std::span<const std::string_view> known,
                       std::span<const std::string_view> more = {});

// "Red, Blue, Yellow"
std::string JoinNames(std::span<const std::string_view> names);

}  // namespace qv
