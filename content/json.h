// The JSON value of scene files. Keys keep the order they were written in, so that a file written
// back lists fields in the order the components declare them and diffs stay small.
#pragma once

#include <nlohmann/json.hpp>

namespace qv {

using Json = nlohmann::ordered_json;

}  // namespace qv
