// Output frozen in a file of the tests: compared line by line, or written afresh from the current
// code when QUORVEL_FREEZE_STARTS is set (before a change that must not alter it).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace qv::test {

// A hash of floats' exact bits (FNV-1a over 32-bit words), for placements frozen to the bit.
inline constexpr std::uint64_t kHashStart = 14695981039346656037ull;
inline std::uint64_t MixBits(std::uint64_t hash, float value) {
    return (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
}

inline void ExpectFrozen(const std::string& now, const std::string& path) {
    if (std::getenv("QUORVEL_FREEZE_STARTS")) {
        std::ofstream(path) << now;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::istringstream current(now);
    std::string want, got;
    int line = 0;
    while (std::getline(file, want)) {
        ++line;
        ASSERT_TRUE(std::getline(current, got)) << "line " << line << " missing: " << want;
        EXPECT_EQ(got, want) << "line " << line;
    }
    EXPECT_FALSE(std::getline(current, got)) << "more lines than frozen: " << got;
}

}  // namespace qv::test
