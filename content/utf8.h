// UTF-8 checks for texts that go into scene files: JSON holds only valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qv {

bool IsValidUtf8(std::string_view text);

// `text` with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string SanitizedUtf8(std::string_view text);

}  // namespace qv
