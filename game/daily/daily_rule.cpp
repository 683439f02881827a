#include "game/daily/daily_rule.h"

#include <numeric>
#include <string>
#include <utility>

#include "engine/random.h"
#include "game/board/model/random_turns.h"
#include "game/level_file/level_letters.h"

namespace qv::daily {

namespace {

// The day's first seed: its number scrambled (an odd multiplier, then xor-shifts), so that
// neighbouring days start far apart; below 2^30, so that the seeds tried after it stay positive.
std::int32_t SeedOfDay(std::int64_t day) {
    std::uint32_t x = static_cast<std::uint32_t>(day);
    x *= 0x9E3779B1u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return static_cast<std::int32_t>(x >> 2);
}

// At most a sixth of the cells may start on their colour, and this many seeds are tried for it.
constexpr int kMostMatchedShare = 6;
constexpr std::int64_t kSeedsTried = 1000;

constexpr std::array<DotColor, 6> kAllColors{DotColor::Red,   DotColor::Blue, DotColor::Yellow,
                                             DotColor::Green, DotColor::Pink, DotColor::Purple};

// Every shape draws as many colours, so that the looks (a shape and an order of its colours) run
// shape by shape within each order: look L is shape L mod 4 with order L / 4.
constexpr int kColors = kDailyShapes[0].colors;
constexpr bool SameColors() {
    for (const DailyShape& shape : kDailyShapes)
        if (shape.colors != kColors) return false;
    return true;
}
static_assert(SameColors());
// The orders of kColors colours out of six, and with them the looks: more than the cycle's days.
constexpr int kOrders = 6 * 5 * 4;
static_assert(kColors == 3 && kOrders * static_cast<int>(kDailyShapes.size()) >= kCycleDays);

struct Look {
    DailyShape shape;
    int order;  // which order of its colours, 0 to kOrders - 1
};

// The day's look: a bijection of the cycle (131 is prime to 366) scatters neighbouring days over
// the looks, so that tomorrow seldom shares today's shape.
Look LookOf(std::int64_t day) {
    static_assert(std::gcd(131, kCycleDays) == 1);
    const std::int64_t place = ((day % kCycleDays) + kCycleDays) % kCycleDays;
    const int look = static_cast<int>(place * 131 % kCycleDays);
    const int shapes = static_cast<int>(kDailyShapes.size());
    return {kDailyShapes[static_cast<std::size_t>(look % shapes)], look / shapes};
}

// The `order`-th order of kColors colours out of six, read as digits of falling bases 6, 5, ...
std::array<DotColor, kColors> ColorsOf(int order) {
    std::array<DotColor, 6> pool = kAllColors;
    std::array<DotColor, kColors> picked{};
    for (int k = 0; k < kColors; ++k) {
        const int base = 6 - k, at = order % base;
        picked[static_cast<std::size_t>(k)] = pool[static_cast<std::size_t>(at)];
        for (int n = at; n + 1 < base; ++n) pool[static_cast<std::size_t>(n)] = pool[static_cast<std::size_t>(n + 1)];
        order /= base;
    }
    return picked;
}

// A layer's colours as the codes the board's own shuffle turns (the DotColor, -1 for a hole), so
// that the day's shuffle is the very routine the board runs.
board::Grid<int> CodesOf(const LevelLayer& layer) {
    board::Grid<int> codes(layer.width(), layer.height(), -1);
    layer.ForEachCell([&](int i, int j) {
        if (const std::optional<DotColor> color = layer.at(i, j)) codes.set(i, j, static_cast<int>(*color));
    });
    return codes;
}

board::Grid<int> Shuffled(const LevelFile& level, int seed) {
    board::Grid<int> moving = CodesOf(level.moving);
    Random random;
    random.Seed(seed);
    board::Shuffle(moving, level.width, level.height, random);
    return moving;
}

// How far the colours shift from one row to the next, so that neighbours differ.
int RowStep(int colors) { return colors <= 3 ? 1 : colors / 2; }

}  // namespace

std::string LeaderboardOf(DailyDate date) { return std::string(kLeaderboardPrefix) + FormatDate(date); }

std::optional<DailyDate> DateOfLeaderboard(std::string_view leaderboard) {
    if (!leaderboard.starts_with(kLeaderboardPrefix)) return std::nullopt;
    return ParseDate(leaderboard.substr(kLeaderboardPrefix.size()));
}

namespace {

// Cells whose moving dot rests on its own colour at the start.
int MatchedAtStart(const LevelFile& level, int seed) {
    const board::Grid<int> moving = Shuffled(level, seed), squares = CodesOf(level.square);
    int matched = 0;
    moving.ForEachCell([&](int i, int j) { matched += moving.at(i, j) == squares.at(i, j) ? 1 : 0; });
    return matched;
}

// A start with most dots off their colour: a shuffle now and then leaves a board one or two moves
// from solved, no puzzle for a day. The seeds after the day's own are tried in turn.
int StartingSeed(const LevelFile& level, std::int32_t first) {
    const int cells = level.width * level.height;
    const int mostMatched = cells / kMostMatchedShare;
    for (std::int64_t seed = first; seed < std::int64_t{first} + kSeedsTried; ++seed)
        if (MatchedAtStart(level, static_cast<std::int32_t>(seed)) <= mostMatched) return static_cast<std::int32_t>(seed);
    return first;
}

}  // namespace

LevelFile MakeDailyLevel(DailyDate date) {
    const Look look = LookOf(date.Number());
    const DailyShape shape = look.shape;
    const std::array<DotColor, kColors> colors = ColorsOf(look.order);
    LevelFile level;
    level.width = shape.width;
    level.height = shape.height;
    level.leaderboard = LeaderboardOf(date);
    level.moving = LevelLayer(shape.width, shape.height, std::nullopt);
    level.moving.ForEachCell([&](int i, int j) {
        const int k = (i + RowStep(shape.colors) * j) % shape.colors;
        level.moving.set(i, j, colors[static_cast<std::size_t>(k)]);
    });
    level.square = level.moving;
    level.seed = StartingSeed(level, SeedOfDay(date.Number()));
    return level;
}

solver::Puzzle PuzzleOf(const LevelFile& level) {
    std::vector<solver::Color> targets;
    level.square.ForEachCell([&](int i, int j) {
        const std::optional<DotColor> color = level.square.at(i, j);
        targets.push_back(color ? static_cast<solver::Color>(*color) : solver::kHole);
    });
    return solver::Puzzle(level.width, level.height, std::move(targets));
}

solver::Position StartOf(const LevelFile& level) {
    const board::Grid<int> moving = Shuffled(level, level.seed);
    solver::Position start;
    moving.ForEachCell([&](int i, int j) {
        const int code = moving.at(i, j);
        start.push_back(code >= 0 ? static_cast<solver::Color>(code) : solver::kHole);
    });
    return start;
}

namespace {

// A layer's rows of letters, the top row first, as a level file writes them.
std::string RowsOf(const LevelLayer& layer) {
    std::string rows;
    for (int j = layer.height() - 1; j >= 0; --j) {
        rows += j == layer.height() - 1 ? "\"" : ", \"";
        for (int i = 0; i < layer.width(); ++i) {
            if (i > 0) rows += ' ';
            const std::optional<DotColor> color = layer.at(i, j);
            rows += color ? level_layout::Letter(*color) : level_layout::kHole;
        }
        rows += '"';
    }
    return rows;
}

}  // namespace

// Written as text rather than through the JSON writer: every value is a number, a letter or the
// leaderboard id, which holds only digits, letters, dots and dashes.
std::string LevelText(const LevelFile& level) {
    std::string text = "{\"level\": {\"size\": [" + std::to_string(level.width) + ", " + std::to_string(level.height) +
                       "], \"seed\": " + std::to_string(level.seed) + ", \"leaderboard\": \"" + level.leaderboard + "\"";
    if (level.par > 0) text += ", \"par\": " + std::to_string(level.par) + ", \"parProved\": " + (level.parProved ? "true" : "false");
    return text + ", \"moving\": [" + RowsOf(level.moving) + "], \"square\": [" + RowsOf(level.square) + "]}}";
}

void RecordPar(LevelFile& level, const solver::Solution& solution) {
    level.par = solution.found ? static_cast<int>(solution.moves.size()) : 0;
    level.parProved = solution.found && solution.proved;
}

LevelFile MakeDailyLevelWithPar(DailyDate date) {
    LevelFile level = MakeDailyLevel(date);
    RecordPar(level, solver::Solve(PuzzleOf(level), StartOf(level), kDailyParBudget));
    return level;
}

}  // namespace qv::daily
