// The headless runner behind `quorvel --headless`: loads the content, reads the input file, opens
// the store, runs the frames and writes the dump. Every refusal is one clear line on `err` and a
// non-zero result; nothing is written before the run could start.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/headless/options.h"

namespace qv {

class World;

// Draws the world's current frame into a PNG file; false with the reason when it cannot. The
// native build passes the window's own renderer drawing offscreen; a build without one passes none
// and refuses --screenshot.
using FrameShooter = std::function<bool(World& world, const std::string& pngPath, std::string& error)>;

// Exit codes: 0 done, 1 the run could not be made (content, input, store, dump or a screenshot),
// 2 bad usage.
int RunHeadless(const HeadlessOptions& options, std::ostream& err, const FrameShooter& shooter = {});

}  // namespace qv
