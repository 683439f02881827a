// Whole-file reads and atomic writes of content files.
#pragma once

#include <string>
#include <string_view>

#include "engine/atomic_file.h"

namespace qv {

// Reads all of `path` into `text`; on failure `error` says why ("cannot be opened: ...").
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// Content files are written with the engine's WriteFileAtomically (engine/atomic_file.h).

}  // namespace qv
