// A line of text for whoever runs the game, on stderr.
#pragma once

#include <string>

namespace qv {

// Writes `line` and a line end to stderr. Plain writes of the text rather than the C library's
// formatter, whose code the browser would otherwise download for the few lines the game prints.
void WriteErrorLine(const std::string& line);

}  // namespace qv
