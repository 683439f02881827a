// Whole-file reads and atomic writes of content files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// Reads all of `path` into `text`; on failure `error` says why ("cannot be opened: ...").
bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string& error);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so that a
// crash leaves the old file or the new one, never half of one. On failure the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace qv
