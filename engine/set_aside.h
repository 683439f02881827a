// Moving an unreadable file out of the way without ever replacing another.
#pragma once

#include <string>

namespace qv {

// Renames the regular file `path` to `path`.broken-TIME, or `path`.broken-TIME-N with the first N
// from 2 whose name is free, never over an existing file (not even one made at the same moment by
// another process). The new name, or empty with `error` saying why.
std::string SetAside(const std::string& path, std::string& error);

}  // namespace qv
