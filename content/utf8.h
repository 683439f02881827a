// UTF-8 checks for texts that go into JSON (scene files, the runner's dump): JSON holds only valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qv {

bool IsValidUtf8(std::string_view text);

// `text` with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string SanitizedUtf8(std::string_view text);

// `text` itself when it is valid UTF-8; else with every byte that is not part of a valid sequence
// written as \xHH (two capital hex digits) and every backslash doubled, so that the bytes can be
// told back from what is shown.
std::string EscapedUtf8(std::string_view text);

}  // namespace qv
