// The daily puzzle's par, proved as the game and the game services prove it when the day's puzzle
// is made: every day of a year in turn, so that the median and the worst day both show.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/daily/daily_rule.h"

namespace {

const qv::daily::DailyDate kFirstDay = *qv::daily::ParseDate("2027-01-01");

void BM_DailyParOfADay(benchmark::State& state) {
    int day = 0;
    for (auto _ : state) {
        const qv::LevelFile level = qv::daily::MakeDailyLevelWithPar(kFirstDay.Next(day));
        benchmark::DoNotOptimize(level.par);
        day = (day + 1) % 366;
    }
}
BENCHMARK(BM_DailyParOfADay)->Unit(benchmark::kMillisecond);

// The slowest day of the year, reported as a counter beside the median day.
void BM_DailyParWorstOfAYear(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> ms;
        for (int day = 0; day < 366; ++day) {
            const auto start = std::chrono::steady_clock::now();
            const qv::LevelFile level = qv::daily::MakeDailyLevelWithPar(kFirstDay.Next(day));
            benchmark::DoNotOptimize(level.par);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["worst_ms"] = ms.back();
    }
}
BENCHMARK(BM_DailyParWorstOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
