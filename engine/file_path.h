// File paths as plain text, POSIX style: names between '/'. The content reader and the files it
// follows use these rather than std::filesystem::path, whose parser and comparisons would weigh on
// the browser build; native tools that walk folders convert at their edge.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// `name` in `folder`, joined as std::filesystem's operator/ joins them: `name` alone when it is
// absolute or `folder` is empty, no second '/' when `folder` ends with one.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder that holds the last name of `path`: "" for a bare name, "/" for a name at the root.
std::string ParentFolder(std::string_view path);

// `path` without "." names, repeated '/' or "name/.." pairs, as std::filesystem's lexically_normal
// gives it: a ".." above the start of a relative path stays, one above the root goes, a trailing
// '/' stays unless ".." ends the path, and a path that resolves to nothing is ".". Two paths that
// name one file through such spellings come out equal.
std::string NormalPath(std::string_view path);

// `path` as messages show it: a run of '/' as one, as the native build has always shown paths.
std::string ShownPath(std::string_view path);

}  // namespace qv
