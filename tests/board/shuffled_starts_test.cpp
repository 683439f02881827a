// The starts the shuffle and the seed search give, frozen: a range of seeds on a few boards, with and
// without holes, and seed searches that succeed, fail and find nothing to turn. Every line records
// the layout, the seed kept and the exact placement of each moving dot, so a faster shuffle must give
// the same starts bit for bit. QUORVEL_FREEZE_STARTS=1 rewrites the file from the current code.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "tests/board/board_fixture.h"
#include "tests/board/frozen_text.h"

namespace qv::test {
namespace {

const std::string kFrozen = std::string(QUORVEL_SOURCE_DIR) + "/tests/board/data/shuffled_starts.txt";

struct StartCase {
    const char* name;
    LevelSpec level;
    int firstSeed, lastSeed;
};

const std::vector<StartCase>& Cases() {
    static const std::vector<StartCase> cases{
        {"4x4 two colours", {.squares = {"RBRB", "BRBR", "RBRB", "BRBR"}}, 0, 99},
        {"5x4 with holes", {.squares = {"RB.YG", "GRBYR", "B.GRY", "YGRB."}}, 0, 99},
        {"3x2", {.squares = {"RBY", "YBR"}}, -5, 20},
        {"8x8 six colours",
         {.squares = {"RBYGPURB", "BYGPURBY", "YGPURBYG", "GPURBYGP", "PURBYGPU", "URBYGPUR", "RBYGPURB", "BYGPURBY"}},
         0, 39},
        {"7x3 holes in the middle", {.squares = {"RBYG.PU", "BY.GPUR", "YGPU.RB"}}, 1000, 1029},
    };
    return cases;
}

struct SearchCase {
    const char* name;
    LevelSpec level;
};

const std::vector<SearchCase>& Searches() {
    static const std::vector<SearchCase> searches{
        {"listed cells found", {.squares = {"RB.YG", "GRBYR", "B.GRY", "YGRB."}, .seed = 0, .findSeed = true,
                                .listedSquares = {{0, 3}, {3, 2}, {4, 2}, {2, 0}}}},
        {"many listed cells on 8x8",
         {.squares = {"RBYGPURB", "BYGPURBY", "YGPURBYG", "GPURBYGP", "PURBYGPU", "URBYGPUR", "RBYGPURB", "BYGPURBY"},
          .seed = 17, .findSeed = true,
          .listedSquares = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 7}, {7, 7}}}},
        {"empty list keeps the seed", {.squares = {"RBYG", "BYGP", "YGPU", "GPUR"}, .seed = 321, .findSeed = true}},
        {"no seed left", {.squares = {"GGG", "GGG", "GGG"}, .seed = 99950, .findSeed = true, .listedSquares = {{1, 1}}}},
        {"nothing turns", {.squares = {"R.B", ".G.", "B.R"}, .seed = 5, .findSeed = true, .listedSquares = {{0, 0}}}},
        {"listed moving dots follow the shuffle",
         {.squares = {"RBYG", "BYGP", "YGPU", "GPUR"}, .seed = 40, .findSeed = true, .author = [](Object& boardObject) {
              auto& board = *boardObject.GetComponent<PuzzleMaker>();
              for (const auto& child : boardObject.children())
                  if (child->GetComponent<MoveDot>() && child->position.x + child->position.y < 2.5f)
                      board.dotsMustHaveDiffColorAfterShuffle.emplace_back(child->GetComponent<Dot>());
          }}},
        {"seed past the last", {.squares = {"RBYG", "BYGP", "YGPU", "GPUR"}, .seed = 100000, .findSeed = true,
                                .listedSquares = {{0, 0}}}},
    };
    return searches;
}

class ShuffledStartsTest : public BoardTest {
protected:
    // The board as the creation frame leaves it: layout, seed, and every moving dot's exact position
    // and target, column by column.
    std::string Describe() {
        std::ostringstream line;
        for (const std::string& row : Layout()) line << row << '/';
        std::uint64_t hash = kHashStart;
        for (const Dot* dot : MovingDots()) {
            if (!dot) continue;
            const Vec3 p = dot->object().position, t = MoverOf(*dot).target;
            for (float v : {p.x, p.y, p.z, t.x, t.y, t.z}) hash = MixBits(hash, v);
        }
        line << " seed " << board->RandomSeed << (board->findSeed ? " still searching" : "") << " placed " << std::hex
             << hash;
        return line.str();
    }

    std::string AllStarts() {
        std::ostringstream text;
        for (const StartCase& c : Cases())
            for (int seed = c.firstSeed; seed <= c.lastSeed; ++seed) {
                LevelSpec level = c.level;
                level.seed = seed;
                Load(level);
                text << c.name << " " << seed << ": " << Describe() << '\n';
            }
        for (const SearchCase& c : Searches()) {
            Load(c.level);
            text << "search " << c.name << ": " << Describe() << '\n';
        }
        return text.str();
    }
};

TEST_F(ShuffledStartsTest, EverySeedGivesTheFrozenStart) {
    ExpectFrozen(AllStarts(), kFrozen);
}

}  // namespace
}  // namespace qv::test
