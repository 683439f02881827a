/*
 * Keeps keys and values in one flat array, searched slot by slot from the low bits of the hash.
 * Find and Insert share SlotFor, which stops at the matching key or the first free slot; it needs
 * an allocated array with a free slot, so Insert grows first. In a table without rules, key 0
 * bypasses the array.
 */
#include "engine/word_table.h"

namespace qv {
namespace {

constexpr std::size_t kFirstCapacity = 8;

}  // namespace

// Leaves the source as an empty table that keeps its rules: with no slots and a zero size, its
// next insertion allocates afresh.
WordTable::WordTable(WordTable&& other) noexcept
    : slots_(std::move(other.slots_)),
      mask_(std::exchange(other.mask_, 0)),
      size_(std::exchange(other.size_, 0)),
      hasZero_(std::exchange(other.hasZero_, false)),
      zero_(other.zero_),
      rules_(other.rules_) {}

WordTable& WordTable::operator=(WordTable&& other) noexcept {
    slots_ = std::move(other.slots_);
    mask_ = std::exchange(other.mask_, 0);
    size_ = std::exchange(other.size_, 0);
    hasZero_ = std::exchange(other.hasZero_, false);
    zero_ = other.zero_;
    rules_ = other.rules_;
    return *this;
}

bool WordTable::Matches(const Slot& slot, Word probe) const {
    return rules_ ? rules_->same(slot.key, probe) : slot.key == probe;
}

WordTable::Slot* WordTable::SlotFor(Word probe, std::size_t hash) const {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (slot.key == kEmpty || Matches(slot, probe)) return &slot;
    }
}

WordTable::Value* WordTable::Find(Word probe, std::size_t hash) const {
    if (!rules_ && probe == kEmpty) return hasZero_ ? const_cast<Value*>(&zero_) : nullptr;
    if (!slots_) return nullptr;
    Slot* slot = SlotFor(probe, hash);
    return slot->key == kEmpty ? nullptr : &slot->value;
}

std::pair<WordTable::Value*, bool> WordTable::Insert(Word key, Word probe, std::size_t hash) {
    if (!rules_ && key == kEmpty) {
        const bool added = !std::exchange(hasZero_, true);
        size_ += added ? 1 : 0;
        return {&zero_, added};
    }
    // At most half full, so that a search meets a free slot within a few steps.
    if (!slots_ || 2 * (size_ + 1) > mask_ + 1) Grow();
    Slot* slot = SlotFor(probe, hash);
    if (slot->key != kEmpty) return {&slot->value, false};
    slot->key = key;
    ++size_;
    return {&slot->value, true};
}

// Doubles the array: of 8 slots, the fifth key would fill more than half (2 * 5 > 8), so 16 are
// made first.
void WordTable::Grow() {
    const std::size_t capacity = slots_ ? 2 * (mask_ + 1) : kFirstCapacity;
    std::unique_ptr<Slot[]> old = std::exchange(slots_, std::make_unique<Slot[]>(capacity));
    const std::size_t oldCapacity = old ? mask_ + 1 : 0;
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        const Slot& moved = old[i];
        if (moved.key == kEmpty) continue;
        // Slots do not keep their hash, so it is computed again from the stored key. It must equal
        // the hash a probe brings, or later searches would start elsewhere and miss the entry.
        const std::size_t hash = rules_ ? rules_->hash(moved.key) : HashWord(moved.key);
        std::size_t at = hash & mask_;
        while (slots_[at].key != kEmpty) at = (at + 1) & mask_;
        slots_[at] = moved;
    }
}

}  // namespace qv
