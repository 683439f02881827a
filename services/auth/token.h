// A player's token: 32 random bytes from the system's generator, written as 64 hex digits. The
// server keeps only its SHA-256, so a copy of the database signs nobody in.
#pragma once

#include <string>
#include <string_view>

namespace qv::services {

// Throws std::runtime_error when the system gives no random bytes.
std::string NewToken();

// SHA-256 of `text`, as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view text);

}  // namespace qv::services
