// The game's seedable generator. Its algorithm is frozen: a level's seed must give the same
// shuffle on every platform, for ever, so no standard-library distribution is used.
//
// Algorithm (PCG32, XSH-RR output, one fixed stream):
//   Seed(s):  state = 0; Next(); state += uint32(s); Next();
//   Next():   old = state; state = old * 6364136223846793005 + 1442695040888963407;
//             x = uint32(((old >> 18) ^ old) >> 27); r = old >> 59;
//             return rotr32(x, r)
//   Range(min, max), half-open: if max <= min return min; span = uint32(max - min);
//             threshold = (2^32 - span) mod span; draw r = Next() until r >= threshold;
//             return min + r mod span (unbiased).
#pragma once

#include <cstdint>

namespace qv {

class Random {
public:
    void Seed(std::int32_t seed) {
        state_ = 0;
        Next();
        state_ += static_cast<std::uint32_t>(seed);
        Next();
    }

    std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform integer in [min, max); min when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max) {
        if (max <= min) return min;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        const std::uint32_t threshold = (0u - span) % span;
        std::uint32_t r;
        do {
            r = Next();
        } while (r < threshold);
        return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + r % span);
    }

    // Range(min, max) drawn again and again, for the shuffle's hot loop: the same numbers from the
    // same outputs, with the two divisions done once, when the span is made. The remainder is
    // taken by multiplying with a precomputed inverse (Lemire's fastmod), exact for 32-bit values.
    class Span {
    public:
        Span(std::int32_t min, std::int32_t max)
            : min_(min), span_(max > min ? static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min) : 0) {
            if (span_ == 0) return;
            threshold_ = (0u - span_) % span_;
            inverse_ = ~std::uint64_t{0} / span_ + 1;
        }

        std::int32_t Draw(Random& random) const {
            if (span_ == 0) return min_;
            std::uint32_t r;
            do {
                r = random.Next();
            } while (r < threshold_);
            return static_cast<std::int32_t>(static_cast<std::int64_t>(min_) + Remainder(r));
        }

    private:
        // r mod span: the high 64 bits of (inverse * r mod 2^64) * span.
        std::uint32_t Remainder(std::uint32_t r) const {
            const std::uint64_t low = inverse_ * r;
#if defined(__SIZEOF_INT128__)
            __extension__ using Wide = unsigned __int128;
            return static_cast<std::uint32_t>((static_cast<Wide>(low) * span_) >> 64);
#else
            const std::uint64_t high = (low >> 32) * span_ + (((low & 0xFFFFFFFFu) * span_) >> 32);
            return static_cast<std::uint32_t>(high >> 32);
#endif
        }

        std::int32_t min_;
        std::uint32_t span_;
        std::uint32_t threshold_ = 0;
        std::uint64_t inverse_ = 0;
    };

private:
    std::uint64_t state_ = 0;
};

}  // namespace qv
