/*
 * Draws tokens from OpenSSL's random generator and digests text with SHA-256, both written out by
 * one hex routine. The two functions share no state, and a failed OpenSSL call throws, so the
 * zeroed buffer is never returned as a result.
 */
#include "services/auth/token.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace qv::services {

namespace {

constexpr std::size_t kTokenBytes = 32;

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t k = 0; k < size; ++k) {
        // The high four bits go first: byte 0x3f becomes "3f".
        text.push_back(kDigits[bytes[k] >> 4]);
        text.push_back(kDigits[bytes[k] & 15]);
    }
    return text;
}

}  // namespace

std::string NewToken() {
    std::array<unsigned char, kTokenBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the system's random generator gave no bytes");
    return Hex(bytes.data(), bytes.size());
}

std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // The call set size to 32, less than the buffer holds.
    return Hex(digest.data(), size);
}

}  // namespace qv::services
