#include "game/solver/perimeter.h"

namespace qv::solver {

namespace {

// splitmix64's finish: packed positions differ in a few low bits, the slots must not.
std::uint64_t Spread(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Moves are held in a byte, with 0 for a free slot.
constexpr int kMostMoves = 254;

}  // namespace

Perimeter::Perimeter(const PackedPuzzle& packing, std::size_t maxPositions) : packing_(packing) {
    if (!packing.fits() || maxPositions == 0) return;
    std::vector<std::vector<Packed>> layers{{packing.Pack(packing.puzzle().targets())}};
    std::size_t held = 1;
    const std::size_t squares = packing.puzzle().squares().size();
    while (static_cast<int>(layers.size()) <= kMostMoves) {
        // A layer grows at most by the squares' count; the expansion itself holds that many.
        if (held + layers.back().size() * squares > maxPositions) break;
        auto next = ExpandLayer(packing, layers, true);
        if (next.empty()) break;
        held += next.size();
        layers.push_back(std::move(next));
    }
    depth_ = static_cast<int>(layers.size());
    size_ = held;
    std::size_t slots = 2;
    while (slots < held + held / 2) slots <<= 1;  // at most two thirds full
    keys_.assign(slots, 0);
    moves_.assign(slots, 0);
    mask_ = slots - 1;
    for (std::size_t d = 0; d < layers.size(); ++d) {
        for (Packed p : layers[d]) {
            const std::size_t slot = Slot(p);
            keys_[slot] = p;
            moves_[slot] = static_cast<std::uint8_t>(d + 1);
        }
        std::vector<Packed>().swap(layers[d]);
    }
}

std::size_t Perimeter::Slot(Packed p) const {
    std::size_t slot = Spread(p) & mask_;
    while (moves_[slot] != 0 && keys_[slot] != p) slot = (slot + 1) & mask_;
    return slot;
}

std::optional<int> Perimeter::Find(Packed p) const {
    if (moves_.empty()) return std::nullopt;
    const std::size_t slot = Slot(p);
    if (moves_[slot] == 0) return std::nullopt;
    return moves_[slot] - 1;
}

std::vector<std::size_t> Perimeter::WayToSolved(Packed p) const {
    std::vector<std::size_t> way;
    const std::size_t squares = packing_.puzzle().squares().size();
    for (auto moves = Find(p); moves && *moves > 0;) {
        for (std::size_t s = 0; s < squares; ++s) {
            const Packed next = packing_.Turn(p, s, false);
            const auto left = Find(next);
            if (!left || *left != *moves - 1) continue;
            way.push_back(s);
            p = next;
            moves = left;
            break;
        }
    }
    return way;
}

}  // namespace qv::solver
