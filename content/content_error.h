// One refusal of a content file: where in it and why.
#pragma once

#include <string>

namespace qv {

struct ContentError {
    // A JSON pointer such as /objects/2/components/0/Width, or "line 3, column 7" when the text
    // does not parse.
    std::string place;
    std::string reason;

    // "<file>: <place>: <reason>", on one line.
    std::string Message(const std::string& file) const { return file + ": " + place + ": " + reason; }
};

}  // namespace qv
