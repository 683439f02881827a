// quorvel_services_load: the load benchmark's client, against a server already listening.
//   quorvel_services_load --port P [--host H] [--content DIR] [--clients N] [--seconds S]
//                         [--max-requests N] [--levels N] [--board-size N] [--around-first N]
//                         [--reads-only | --scores-only] [--no-daily] [--check]
// Prints what was answered, submissions and reads a second and the p50, p99 and p99.9 latencies,
// and those of the first requests answered after the server came back; with --check it then
// checks every score answered 200 (see load_run.h) and fails when one is missing. --board-size
// first puts that many players on each played board; --around-first N reads the boards around the
// players 1 to N rather than the client's own; --reads-only reads boards and sends no score,
// --scores-only sends valid scores and reads nothing. Today's daily puzzle is played beside the
// levels unless --no-daily.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "services/bench/load_daily.h"
#include "services/bench/load_run.h"
#include "session/game_content.h"

using namespace qv::services;

namespace {

// Takes its own copy, so sorting leaves the report's latencies in their order. An empty list gives
// 0, which also keeps size() - 1 below from wrapping round.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest index: with 200 values and p = 0.99, 0.99 *
    // 199 + 0.5 is 197.51, so index 197 is read.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void PrintLatencies(const char* what, double perSecond, const std::vector<double>& latencies) {
    std::printf("%s: %.0f a second; latency p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms\n", what, perSecond,
                Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 0.999));
}

int Usage(const std::string& problem) {
    std::cerr << "quorvel_services_load: " << problem
              << "\nusage: quorvel_services_load --port P [--host H] [--content DIR] [--clients N] [--seconds S]"
                 " [--max-requests N] [--levels N] [--board-size N] [--around-first N] [--reads-only | --scores-only] [--no-daily] [--check]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    load::LoadSettings settings;
    std::string content;
    int levels = 5;
    bool check = false, daily = true;
    for (int k = 1; k < argc; ++k) {
        const std::string name = argv[k];
        if (name == "--check") {
            check = true;
            continue;
        }
        if (name == "--no-daily") {
            daily = false;
            continue;
        }
        if (name == "--scores-only") {
            settings.boardShare = 0;
            settings.forgedShare = 0;
            continue;
        }
        if (name == "--reads-only") {
            settings.boardShare = 1;
            settings.forgedShare = 0;
            continue;
        }
        if (k + 1 >= argc) return Usage(name + " needs a value");
        const std::string value = argv[++k];
        try {
            if (name == "--port") settings.port = std::stoi(value);
            else if (name == "--host") settings.host = value;
            else if (name == "--content") content = value;
            else if (name == "--clients") settings.clients = std::stoi(value);
            else if (name == "--seconds") settings.seconds = std::stod(value);
            else if (name == "--max-requests") settings.maxRequests = std::stoll(value);
            else if (name == "--levels") levels = std::stoi(value);
            else if (name == "--board-size") settings.boardSize = std::stoi(value);
            else if (name == "--around-first") settings.aroundFirst = std::stoi(value);
            else return Usage("unknown option " + name);
        } catch (const std::exception&) {
            return Usage("bad value for " + name);
        }
    }
    if (settings.port <= 0) return Usage("--port is required");
    std::string error;
    const std::optional<LevelCatalog> catalog = LevelCatalog::Load(qv::FindContentDir(content), error);
    if (!catalog) return Usage(error);
    std::vector<load::Play> plays = load::MakePlays(*catalog, levels);
    if (daily) load::AddDailyPlays(*catalog, plays);

    if (settings.boardSize > 0) {
        std::string problem;
        const std::int64_t added = load::FillBoards(settings, plays, problem);
        if (added < 0) return Usage("filling the boards: " + problem);
        std::printf("boards filled with %lld players each\n", static_cast<long long>(added));
    }
    const load::LoadReport report = load::RunLoad(settings, plays);
    const double submissions = static_cast<double>(report.valid + report.forged);
    std::printf("%d clients, %.1f s: %lld valid scores (200), %lld forged (422), %lld board reads, %lld unexpected, "
                "%lld sent again\n",
                settings.clients, report.seconds, static_cast<long long>(report.valid), static_cast<long long>(report.forged),
                static_cast<long long>(report.boards), static_cast<long long>(report.unexpected),
                static_cast<long long>(report.resent));
    PrintLatencies("submissions", submissions / report.seconds, report.latencies.submit);
    PrintLatencies("board reads", static_cast<double>(report.boards) / report.seconds, report.latencies.board);
    if (!report.latencies.afterReconnect.empty())
        std::printf("first request after the server came back: %zu clients; latency p50 %.2f ms, max %.2f ms\n",
                    report.latencies.afterReconnect.size(), Percentile(report.latencies.afterReconnect, 0.5),
                    Percentile(report.latencies.afterReconnect, 1));
    for (const std::string& problem : report.problems) std::printf("unexpected: %s\n", problem.c_str());
    int status = report.unexpected == 0 ? 0 : 1;
    if (check) {
        const std::vector<std::string> problems = load::CheckAcknowledged(settings, report);
        for (std::size_t k = 0; k < problems.size() && k < 10; ++k) std::printf("MISSING: %s\n", problems[k].c_str());
        std::printf("check: %zu scores answered 200, %zu missing or answered otherwise when sent again\n",
                    report.acknowledged.size(), problems.size());
        if (!problems.empty() || report.acknowledged.empty()) status = 1;
    }
    return status;
}
