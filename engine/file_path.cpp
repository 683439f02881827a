/*
 * Joins, splits and tidies paths purely as text, without asking the file system, so a path need
 * not exist and symbolic links are not followed. Each function builds a new string from its
 * arguments and keeps no state. NormalPath does the most: it gathers the names that survive on a
 * stack, then writes them out again with single separators.
 */
#include "engine/file_path.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

constexpr char kSeparator = '/';

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == kSeparator; }

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty() || IsAbsolute(name)) return std::string(name);
    std::string joined(folder);
    if (joined.back() != kSeparator) joined += kSeparator;
    return joined.append(name);
}

std::string ParentFolder(std::string_view path) {
    const std::size_t last = path.find_last_of(kSeparator);
    if (last == std::string_view::npos) return {};
    // Steps back over a whole run of separators: "a//b" gives "a", while "/b" has no name before
    // its separator and gives "/".
    const std::size_t end = path.find_last_not_of(kSeparator, last);
    return end == std::string_view::npos ? std::string(1, kSeparator) : std::string(path.substr(0, end + 1));
}

std::string NormalPath(std::string_view path) {
    const bool absolute = IsAbsolute(path);
    std::vector<std::string_view> names;
    bool endsInFolder = false;  // the path ends with '/', ".", or a ".." that went up a name
    // The bound includes path.size() so that the empty name after a trailing '/' is seen too: "a/"
    // yields "a", then "".
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find(kSeparator, start), path.size());
        const std::string_view name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") {
            endsInFolder = true;
            continue;
        }
        // Only a real name can be cancelled, so "a/../../b" becomes "../b".
        const bool upOne = name == ".." && !names.empty() && names.back() != "..";
        if (upOne) names.pop_back();
        if (upOne || (name == ".." && absolute)) {
            endsInFolder = true;
            continue;
        }
        names.push_back(name);
        endsInFolder = false;
    }
    std::string normal = absolute ? std::string(1, kSeparator) : std::string();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) normal += kSeparator;
        normal += names[i];
    }
    if (names.empty()) return absolute || path.empty() ? normal : ".";
    // "a/b/.." gives "a/", but "../" gives "..".
    if (endsInFolder && names.back() != "..") normal += kSeparator;
    return normal;
}

std::string ShownPath(std::string_view path) {
    std::string shown;
    shown.reserve(path.size());
    for (const char c : path)
        if (c != kSeparator || shown.empty() || shown.back() != kSeparator) shown += c;
    return shown;
}

}  // namespace qv
