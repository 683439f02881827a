// quorvel-level: the level editor's command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/level_editor/commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qv::editor::RunCommandLine(args, std::cout, std::cerr);
}
