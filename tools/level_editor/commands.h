// The editor's commands: each reads its command line, does one thing to one level (or reviews
// several), says what it did on `out` and warns on `err`. A command that refuses writes nothing.
//
// Exit status: 0 done; 1 refused (a level or a value that cannot be used, no seed found, a level
// that fails validation); 2 a bad command line, with the command's usage.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/level_editor/command_line.h"

namespace qv::editor {

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    const char* name;
    const char* usage;    // the arguments after the name
    const char* summary;  // one line
    std::vector<OptionSpec> options;
    int (*run)(Arguments& args, Streams& io);
};

const std::vector<Command>& AuthoringCommands();
const std::vector<Command>& ReviewCommands();
const std::vector<Command>& SeedCommands();

// The whole program: `args` without the program's name.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Shared by the commands: warnings on `err`, one a line.
void Warn(Streams& io, const std::vector<std::string>& warnings);

}  // namespace qv::editor
