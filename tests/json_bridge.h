// The game's JSON values in the tests' own JSON library and back, through their text as any
// reader of a dump or a file would take them; and the game's values printed in failures.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "content/json.h"
#include "content/json_text.h"

namespace qv {

inline nlohmann::ordered_json ToLibraryJson(const Json& value) { return nlohmann::ordered_json::parse(value.dump()); }

inline Json ToGameJson(const nlohmann::ordered_json& value) { return ParseJson(value.dump()).value; }

inline void PrintTo(const Json& value, std::ostream* out) { *out << value.dump(); }

}  // namespace qv
