// The hash maps behind scene reading and copying find what was stored, and only that, through
// every growth of their table, for integer, pointer and name keys alike.
#include "engine/word_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv {
namespace {

// Every operation checked against std::map: insert each key, re-insert (kept), overwrite every
// third, and look up each key and some never stored after every step.
template <class K>
void CheckAgainstModel(const std::vector<K>& keys, const std::vector<K>& absent) {
    WordMap<K, std::intptr_t> map;
    std::map<K, std::intptr_t> model;
    const auto checkAll = [&] {
        ASSERT_EQ(map.size(), model.size());
        for (const auto& [key, value] : model) ASSERT_EQ(map.Find(key, -1), value);
        for (const K& key : absent) ASSERT_FALSE(map.Contains(key));
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto value = static_cast<std::intptr_t>(i);
        ASSERT_EQ(map.Insert(keys[i], value), std::make_pair(value, true)) << "key " << i;
        model.emplace(keys[i], value);
        ASSERT_EQ(map.Insert(keys[i], value + 1000), std::make_pair(value, false)) << "key " << i;
        checkAll();
    }
    for (std::size_t i = 0; i < keys.size(); i += 3) {
        map.Set(keys[i], -static_cast<std::intptr_t>(i) - 7);
        model[keys[i]] = -static_cast<std::intptr_t>(i) - 7;
    }
    checkAll();
}

// The first tables hold 4, 8, 16 ... keys: counts on both sides of each growth.
TEST(WordMap, IntegerKeysAcrossEveryGrowth) {
    struct Case {
        const char* what;
        std::vector<std::intptr_t> keys;
        std::vector<std::intptr_t> absent;
    };
    const auto range = [](std::intptr_t first, std::intptr_t count, std::intptr_t step) {
        std::vector<std::intptr_t> keys;
        for (std::intptr_t i = 0; i < count; ++i) keys.push_back(first + i * step);
        return keys;
    };
    const Case cases[] = {
        {"none", {}, {0, 1, -1}},
        {"zero alone", {0}, {1, -1}},
        {"zero among others", {5, 0, -3, 8}, {1, 2, -1}},
        {"a full first table", range(1, 4, 1), {0, 5}},
        {"one past it", range(1, 5, 1), {0, 6}},
        {"one past the second", range(-4, 9, 1), {-5, 5}},
        {"equal low bits", range(0, 40, 1 << 20), {1, 1 << 19, 40 << 20}},
        {"equal high bits", range(7, 33, 1), {6, 40}},
        {"a thousand", range(-500, 1000, 3), {-499, 2, 2500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckAgainstModel(c.keys, c.absent);
    }
}

TEST(WordMap, PointerKeys) {
    std::vector<std::uint64_t> cells(600);
    std::vector<const std::uint64_t*> stored, absent = {nullptr};
    for (std::size_t i = 0; i < cells.size(); ++i) (i % 5 == 4 ? absent : stored).push_back(&cells[i]);
    for (const std::size_t count : {std::size_t{1}, std::size_t{5}, std::size_t{17}, stored.size()}) {
        SCOPED_TRACE(count);
        CheckAgainstModel(std::vector(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(count)), absent);
    }
    // Null is a key like any other.
    WordMap<const int*, int> map;
    EXPECT_FALSE(map.Contains(nullptr));
    EXPECT_TRUE(map.Insert(nullptr, 3).second);
    EXPECT_EQ(map.Find(nullptr), 3);
    EXPECT_EQ(map.size(), 1u);
}

TEST(WordMap, AMovedMapKeepsItsEntries) {
    WordMap<int, int> from;
    for (int i = 0; i < 20; ++i) from.Insert(i, i * i);
    WordMap<int, int> to = std::move(from);
    EXPECT_EQ(to.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(to.Find(i, -1), i * i);
    WordMap<int, int> assigned;
    assigned.Insert(99, 1);
    assigned = std::move(to);
    EXPECT_FALSE(assigned.Contains(99));
    EXPECT_EQ(assigned.Find(19), 361);
}

// Names are found by their text, from any string with it, not by where the text lives.
TEST(NameMap, FindsNamesByTheirText) {
    std::vector<std::string> names = {"", "a", "b", "ab", "ba", "Moving 0 0", "Moving 0 1", "Moving 1 0",
                                      std::string("nul\0inside", 10), std::string("nul\0other", 9)};
    for (int i = 0; i < 200; ++i) names.push_back("Square " + std::to_string(i / 16) + " " + std::to_string(i % 16));
    NameMap<std::size_t> map;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(map.Insert(names[i], i).second) << names[i];
        const std::string again = names[i];
        ASSERT_EQ(map.Insert(again, i + 1000), std::make_pair(i, false)) << names[i];
    }
    EXPECT_EQ(map.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string copy = names[i];
        EXPECT_EQ(map.Find(copy, 9999), i) << names[i];
    }
    for (const char* absent : {"A", "Moving 0 2", "nul", "Square 12 9", " a"}) EXPECT_FALSE(map.Contains(absent)) << absent;
}

}  // namespace
}  // namespace qv
