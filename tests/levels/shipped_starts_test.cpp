// The start of every shipped level, frozen: the layout each level's own seed gives, and those of a
// few other seeds on the same board with the exact placement of every moving dot, so that a faster
// shuffle must give the same starts bit for bit. QUORVEL_FREEZE_STARTS=1 rewrites the file from the
// current code.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_cells.h"
#include "tools/level_editor/level_session.h"

namespace qv::test {
namespace {

const std::string kFrozen = std::string(QUORVEL_SOURCE_DIR) + "/tests/levels/data/shipped_starts.txt";
constexpr int kOtherSeeds = 5;

std::string Letters(const editor::BoardState& state) {
    std::string text;
    for (int j = state.height - 1; j >= 0; --j) {
        for (int i = 0; i < state.width; ++i) {
            const auto& color = state.moving[state.index({i, j})];
            text += color ? editor::ColorName(*color).front() : '.';
        }
        text += '/';
    }
    return text;
}

std::uint64_t Placement(const PuzzleMaker& board) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < board.GridWidth(); ++i)
        for (int j = 0; j < board.GridHeight(); ++j)
            if (const Dot* dot = board.MovingDotAt(i, j)) {
                const Vec3 p = dot->object().position, t = dot->object().GetComponent<MoveDot>()->target;
                for (float v : {p.x, p.y, p.z, t.x, t.y, t.z}) hash = (hash ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
            }
    return hash;
}

std::string AllStarts() {
    std::ostringstream text;
    for (const auto& path : ShippedLevels()) {
        const auto session = editor::LevelSession::Open(path);
        PuzzleMaker& board = session->board();
        text << path.filename().string() << " seed " << board.RandomSeed << ": " << Letters(editor::StartState(board)) << '\n';
        for (int seed = 0; seed < kOtherSeeds; ++seed) {
            board.ShufflePuzzle(seed);
            text << "  seed " << seed << ": " << Letters(editor::CurrentState(board)) << " placed " << std::hex
                 << Placement(board) << std::dec << '\n';
            board.ResetPuzzle(false);
        }
    }
    return text.str();
}

TEST(ShippedStarts, EveryLevelStartsAsFrozen) {
    const std::string now = AllStarts();
    if (std::getenv("QUORVEL_FREEZE_STARTS")) {
        std::ofstream(kFrozen) << now;
        GTEST_SKIP() << "wrote " << kFrozen;
    }
    std::ifstream file(kFrozen);
    ASSERT_TRUE(file) << kFrozen;
    std::istringstream current(now);
    std::string want, got;
    int line = 0;
    while (std::getline(file, want)) {
        ++line;
        ASSERT_TRUE(std::getline(current, got)) << "line " << line << " missing: " << want;
        EXPECT_EQ(got, want) << "line " << line;
    }
    EXPECT_FALSE(std::getline(current, got)) << "more starts than frozen: " << got;
}

}  // namespace
}  // namespace qv::test
