/*
 * Keeps the path to the current value as escaped segments, which place() joins into a JSON
 * pointer, and holds on to the first failure recorded.
 */
#include "content/place.h"

#include "content/messages.h"

namespace qv {

std::string PointerSegment(std::string_view key) {
    std::string out;
    // OneLine runs before the escaping, so its shortening cannot split a pair: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : OneLine(key)) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out.push_back(c);
    }
    return out;
}

void PlaceTracker::Push(std::string_view key) { segments_.push_back(PointerSegment(key)); }

void PlaceTracker::Push(std::size_t index) { segments_.push_back(std::to_string(index)); }

std::string PlaceTracker::place() const {
    if (segments_.empty()) return "/";
    std::string out;
    for (const auto& segment : segments_) out += "/" + segment;
    return out;
}

void PlaceTracker::FailAt(std::string where, std::string reason) {
    if (!error_) error_ = ContentError{std::move(where), std::move(reason)};
}

}  // namespace qv
