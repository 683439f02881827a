// The start of every shipped level, frozen: the layout each level's own seed gives, and those of a
// few other seeds on the same board with the exact placement of every moving dot, so that a faster
// shuffle must give the same starts bit for bit. QUORVEL_FREEZE_STARTS=1 rewrites the file from the
// current code.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"
#include "tests/board/frozen_text.h"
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
    std::uint64_t hash = kHashStart;
    for (int i = 0; i < board.GridWidth(); ++i)
        for (int j = 0; j < board.GridHeight(); ++j)
            if (const Dot* dot = board.MovingDotAt(i, j)) {
                const Vec3 p = dot->object().position, t = dot->object().GetComponent<MoveDot>()->target;
                for (float v : {p.x, p.y, p.z, t.x, t.y, t.z}) hash = MixBits(hash, v);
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
    ExpectFrozen(AllStarts(), kFrozen);
}

}  // namespace
}  // namespace qv::test
