// The editor's command lines: positional arguments and "--name value" (or "--name=value") options,
// each command declaring the options it takes, and the values the commands share (numbers,
// cells, points, sizes). A bad command line throws UsageError.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "tools/level_editor/level_cells.h"
#include "tools/level_editor/level_error.h"

namespace qv::editor {

class UsageError : public LevelError {
public:
    using LevelError::LevelError;
};

struct OptionSpec {
    std::string name;  // "--out"
    bool takesValue;
};

class Arguments {
public:
    // Throws UsageError for an option the command does not take or one without its value.
    Arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& options);

    // The next positional argument, named `what` in the message when it is missing.
    std::string Next(const char* what);
    // The first positional argument, taken or not.
    std::optional<std::string> First() const {
        return positional_.empty() ? std::nullopt : std::optional<std::string>(positional_.front());
    }
    // Every positional argument left; at least one.
    std::vector<std::string> Rest(const char* what);
    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const { return flags_.count(name) != 0; }
    // Throws UsageError for a positional argument nobody took.
    void Done() const;

private:
    std::vector<std::string> positional_;
    std::size_t next_ = 0;
    std::map<std::string, std::string> values_;
    std::map<std::string, bool> flags_;
};

int ParseInt(const std::string& text, const std::string& what, int min, int max);
// "2,1"
Cell ParseCell(const std::string& text, const std::string& what);
// "2,1;0,0"; "" is no cell
std::vector<Cell> ParseCells(const std::string& text, const std::string& what);
// "540,300"
Vec2 ParsePoint(const std::string& text, const std::string& what);
// "1080x1920"
std::pair<int, int> ParseSize(const std::string& text, const std::string& what);
// "1-5" or "3"
std::pair<int, int> ParseRange(const std::string& text, const std::string& what);
// "on" / "off"
bool ParseSwitch(const std::string& text, const std::string& what);

}  // namespace qv::editor
