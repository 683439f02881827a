// The headless runner behind `quorvel --headless`: loads the content, reads the input file, opens
// the store, runs the frames and writes the dump. Every refusal is one clear line on `err` and a
// non-zero result; nothing is written before the run could start.
#pragma once

#include <iosfwd>

#include "app/headless/options.h"

namespace qv {

// Exit codes: 0 done, 1 the run could not be made (content, input, store or dump), 2 bad usage.
int RunHeadless(const HeadlessOptions& options, std::ostream& err);

}  // namespace qv
