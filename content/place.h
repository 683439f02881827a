// Where a reader or writer is inside a file, as a JSON pointer, and the first failure met there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_error.h"

namespace qv {

class PlaceTracker {
public:
    void Push(std::string_view key);
    void Push(std::size_t index);
    void Pop() { segments_.pop_back(); }
    // "/objects/0/name"; "/" at the top of the file.
    std::string place() const;

    bool failed() const { return error_.has_value(); }
    // Records a failure at the current place. Only the first one counts: it is the one reported.
    void Fail(std::string reason) { FailAt(place(), std::move(reason)); }
    void FailAt(std::string where, std::string reason);
    const std::optional<ContentError>& error() const { return error_; }

private:
    std::vector<std::string> segments_;
    std::optional<ContentError> error_;
};

// Steps into a key or index for the lifetime of the step.
class PlaceStep {
public:
    PlaceStep(PlaceTracker& tracker, std::string_view key) : tracker_(tracker) { tracker_.Push(key); }
    PlaceStep(PlaceTracker& tracker, std::size_t index) : tracker_(tracker) { tracker_.Push(index); }
    ~PlaceStep() { tracker_.Pop(); }
    PlaceStep(const PlaceStep&) = delete;
    PlaceStep& operator=(const PlaceStep&) = delete;

private:
    PlaceTracker& tracker_;
};

// One segment of a JSON pointer: '~' and '/' escaped as ~0 and ~1. Places are shown in messages,
// so a key that would break the line or run long is shown as Quote shows text.
std::string PointerSegment(std::string_view key);

}  // namespace qv
