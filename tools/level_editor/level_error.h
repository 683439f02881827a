// A refusal of the level editor: one line that says what is wrong and, where there is one, the
// file and the place in it. Commands stop at the first one and leave every file as it was.
#pragma once

#include <stdexcept>
#include <string>

namespace qv::editor {

class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qv::editor
