// Whole-file writes that a crash or power cut can't leave half done.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Writes `text` to a temporary file beside `path`, flushes it to disk and renames it over `path`,
// so a reader sees the old file or the new one, never half of one. On failure the old file is
// untouched, no temporary file is left, and `error` says why ("cannot be written: ...").
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace qv
