// quorvel: the game. `quorvel --headless ...` runs it without a window (see the README).
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/headless_runner.h"
#include "app/headless/options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const qv::ParsedCommandLine parsed = qv::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "quorvel: " << parsed.error << "\n" << qv::CommandLineUsage();
        return 2;
    }
    if (parsed.help) {
        std::cout << qv::CommandLineUsage();
        return 0;
    }
    if (!parsed.headless) {
        std::cerr << "quorvel: this build has no window; run it with --headless\n" << qv::CommandLineUsage();
        return 2;
    }
    return qv::RunHeadless(parsed.options, std::cerr);
}
