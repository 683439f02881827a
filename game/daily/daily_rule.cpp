#include "game/daily/daily_rule.h"

#include <numeric>
#include <utility>
#include <vector>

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

// The number of orders of `count` colours out of six.
int Orders(int count) {
    int orders = 1;
    for (int k = 0; k < count; ++k) orders *= 6 - k;
    return orders;
}

struct Look {
    DailyShape shape;
    int order;  // which order of its colours, 0 to Orders(colors) - 1
};

// Every shape with every order of colours, the shapes taking turns, so that the cycle's days draw
// each shape about as often.
std::vector<Look> AllLooks() {
    std::vector<Look> looks;
    for (int order = 0;; ++order) {
        const std::size_t before = looks.size();
        for (const DailyShape& shape : kDailyShapes)
            if (order < Orders(shape.colors)) looks.push_back({shape, order});
        if (looks.size() == before) return looks;
    }
}

// The day's look: a bijection of the cycle (131 is prime to 366) scatters neighbouring days over
// the looks, so that tomorrow seldom shares today's shape.
Look LookOf(std::int64_t day) {
    static const std::vector<Look> looks = AllLooks();
    static_assert(std::gcd(131, kCycleDays) == 1);
    const std::int64_t place = ((day % kCycleDays) + kCycleDays) % kCycleDays;
    return looks[static_cast<std::size_t>(place * 131 % kCycleDays)];
}

// The `order`-th order of `count` colours out of six, read as digits of falling bases 6, 5, ...
std::vector<DotColor> ColorsOf(int count, int order) {
    std::vector<DotColor> pool(kAllColors.begin(), kAllColors.end()), picked;
    for (int k = 0; k < count; ++k) {
        const int base = 6 - k;
        picked.push_back(pool[static_cast<std::size_t>(order % base)]);
        pool.erase(pool.begin() + order % base);
        order /= base;
    }
    return picked;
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
    LevelLayer moving = level.moving;
    Random random;
    random.Seed(seed);
    board::Shuffle(moving, level.width, level.height, random);
    int matched = 0;
    moving.ForEachCell([&](int i, int j) { matched += moving.at(i, j) == level.square.at(i, j) ? 1 : 0; });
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
    const std::vector<DotColor> colors = ColorsOf(shape.colors, look.order);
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
    LevelLayer moving = level.moving;
    Random random;
    random.Seed(level.seed);
    board::Shuffle(moving, level.width, level.height, random);
    solver::Position start;
    moving.ForEachCell([&](int i, int j) {
        const std::optional<DotColor> color = moving.at(i, j);
        start.push_back(color ? static_cast<solver::Color>(*color) : solver::kHole);
    });
    return start;
}

namespace {

Json RowsOf(const LevelLayer& layer) {
    Json rows = Json::array();
    for (int j = layer.height() - 1; j >= 0; --j) {
        std::string row;
        for (int i = 0; i < layer.width(); ++i) {
            if (i > 0) row += ' ';
            const std::optional<DotColor> color = layer.at(i, j);
            row += color ? level_layout::Letter(*color) : level_layout::kHole;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::string LevelText(const LevelFile& level) {
    Json settings = Json::object();
    Json size = Json::array();
    size.push_back(level.width);
    size.push_back(level.height);
    settings["size"] = std::move(size);
    settings["seed"] = level.seed;
    settings["leaderboard"] = level.leaderboard;
    if (level.par > 0) {
        settings["par"] = level.par;
        settings["parProved"] = level.parProved;
    }
    settings["moving"] = RowsOf(level.moving);
    settings["square"] = RowsOf(level.square);
    Json file = Json::object();
    file[kLevelFormKey] = std::move(settings);
    return file.dump();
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
