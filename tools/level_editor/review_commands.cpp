// The commands that look at levels without changing them (validate, info, solve, render), and the
// one that lists levels in the build list.
#include <filesystem>
#include <map>
#include <sstream>

#include "game/board/puzzle_maker.h"
#include "tools/level_editor/build_list_edit.h"
#include "tools/level_editor/commands.h"
#include "tools/level_editor/level_facts.h"
#include "game/solver/budgets.h"
#include "tools/level_editor/level_render.h"
#include "tools/level_editor/screen_layout.h"
#include "tools/level_editor/wording.h"
#include "tools/level_editor/written_settings.h"

namespace qv::editor {

namespace {

// The solver is tried on boards up to this many dots: beyond it a search would rarely end.
constexpr int kSolveDots = 25;
// The cap on positions for the exact search in info and in validate --strict; solve does not use
// it and searches under solver::kAuthoringBudget instead.
constexpr std::size_t kInfoPositions = 4'000'000;
// Frames of a headless replay: the entry animation is over by the first move, and each move's
// dots have arrived before the next.
constexpr int kFirstMoveFrame = 60, kFramesPerMove = 30;

// Joins the cell names with commas. An empty list gives "none", so callers can print the result
// without testing for it.
std::string Cells(const std::vector<Cell>& cells) {
    std::string text;
    for (Cell c : cells) text += (text.empty() ? "" : ", ") + CellName(c);
    return text.empty() ? "none" : text;
}

// The leading number counts distinct colours, not dots: two colours with 5 and 4 dots print as 2,
// followed by each name with its own count, in the map's key order.
std::string Colors(const std::map<DotColor, int>& colors) {
    std::string text;
    for (auto [color, count] : colors)
        text += (text.empty() ? "" : ", ") + std::string(ColorName(color)) + " " + std::to_string(count);
    return std::to_string(colors.size()) + " (" + text + ")";
}

std::string Percent(std::size_t part, int whole) {
    // Adding 0.5 before the cast, which truncates, rounds to the nearest whole percent: 7 of 9 is
    // 77.8, becomes 78.3 and prints as 78%. A whole of 0 gives "-" instead of a division by zero.
    return whole > 0 ? std::to_string(static_cast<int>(100.0 * static_cast<double>(part) / whole + 0.5)) + "%" : "-";
}

// The gate shared by info and the strict par check. The dot count is tested first, so Packable is
// asked only about boards within the limit; the reason it may write to `why` is dropped, since
// callers need only yes or no.
bool WorthSolving(const LevelFacts& facts) {
    std::string why;
    return facts.dots <= kSolveDots && Packable(facts.initial, why);
}

// What the file writes, not what opening it left: the creation routine runs a search at start and
// clears its flag.
LevelFacts MeasureFile(const LevelSession& session, const std::string& file, bool solve, const SolveLimits& limits = {}) {
    LevelFacts facts = Measure(session, solve, limits);
    // The file can only turn the flag on here: a flag already set by Measure stays set.
    facts.findSeed = facts.findSeed || WritesFindSeed(file);
    return facts;
}

// The par is checked where the exact search answers quickly: boards of up to kSolveDots dots.
std::vector<std::string> StrictProblems(const LevelFacts& facts) {
    std::vector<std::string> problems = ShippingProblems(facts);
    // A level with a par of 0 skips the search. The search runs here because RunValidate measures
    // its facts with solving off, so they carry no solution to compare the par with.
    if (facts.par > 0 && WorthSolving(facts)) {
        SolveLimits limits;
        limits.maxPositions = kInfoPositions;
        const std::string par = ParProblem(facts, FewestMoves(facts.start, limits));
        if (!par.empty()) problems.push_back(par);
    }
    return problems;
}

// Checks each file on its own, so one bad level does not stop the rest, and returns 1 if at least
// one failed. Problems are gathered first and printed together, each behind the file's name.
int RunValidate(Arguments& args, Streams& io) {
    const auto files = args.Rest("FILE...");
    const bool strict = args.Flag("--strict");
    int failed = 0;
    std::map<std::string, std::string> leaderboards;  // id -> the first file that uses it
    for (const std::string& file : files) {
        std::vector<std::string> problems;
        try {
            const auto session = LevelSession::Open(file);
            const LevelFacts facts = MeasureFile(*session, file, false);
            if (const std::string colors = LayerColorProblem(facts); !colors.empty()) problems.push_back(colors);
            if (const std::string way = ParWayProblem(facts); !way.empty()) problems.push_back(way);
            if (strict) {
                for (std::string& p : StrictProblems(facts)) problems.push_back(std::move(p));
                // emplace keeps an entry that is already there, so `first` points at the earliest
                // file with this id. When three files share one, the second and third are each
                // reported against the first, and the first itself still passes. Levels without a
                // leaderboard share the empty id, which the next test leaves out.
                const auto [first, fresh] = leaderboards.emplace(facts.leaderboard, file);
                if (!fresh && !facts.leaderboard.empty())
                    problems.push_back("the leaderboard \"" + facts.leaderboard + "\" is " + first->second + "'s too");
            }
        } catch (const LevelError& e) {
            io.err << e.what() << "\n";
            ++failed;
            // Skips the report below: `problems` is still empty when Open throws, and the file
            // would be called ok.
            continue;
        }
        for (const std::string& p : problems) io.err << file << ": " << p << "\n";
        if (problems.empty())
            io.out << file << ": ok\n";
        else
            ++failed;
    }
    // Each file adds at most 1 to `failed`, so the unsigned subtraction cannot wrap below zero.
    if (files.size() > 1)
        io.out << files.size() - static_cast<std::size_t>(failed) << " of " << files.size() << " levels pass\n";
    return failed == 0 ? 0 : 1;
}

void PrintSolution(const LevelFacts& facts, Streams& io) {
    // Must stay the same test as in RunInfo, which measures with solving on only when it holds;
    // the solution is dereferenced below without a check of its own.
    if (!WorthSolving(facts)) {
        io.out << "  fewest moves: not counted (the solver takes boards of up to " << kSolveDots
               << " dots in few colours)\n";
        return;
    }
    const SolveResult& s = *facts.solution;
    // Without a solution the line gives the reason the search stopped, preceded by the lower bound
    // when one above 0 was reached.
    if (s.solved)
        io.out << "  fewest moves: " << s.moves.size() << " (" << Cells(s.moves) << ")\n";
    else
        io.out << "  fewest moves: " << (s.atLeast > 0 ? "at least " + std::to_string(s.atLeast) + "; " : "") << s.why
               << "\n";
}

int RunInfo(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    args.Done();
    const auto session = LevelSession::Open(file);
    SolveLimits limits;
    limits.maxPositions = kInfoPositions;
    // Measured without solving first, because WorthSolving needs the facts to decide; only a board
    // that passes is measured again with the search.
    LevelFacts facts = MeasureFile(*session, file, false);
    if (WorthSolving(facts)) facts = MeasureFile(*session, file, true, limits);
    io.out << file << "\n"
           << "  board: " << facts.width << " x " << facts.height << ", " << facts.dots << " dots, "
           << Counted(facts.holes, "hole") << "\n"
           << "  colours: " << Colors(facts.colors) << "\n"
           << "  seed: " << facts.seed << (facts.findSeed ? " (searches from it at every start)" : "") << "\n"
           << "  must start unmatched: " << Cells(facts.mustStartUnmatched) << "\n"
           << "  starts with " << facts.startUnmatched.size() << " of " << facts.dots << " cells unmatched ("
           << Percent(facts.startUnmatched.size(), facts.dots) << "): " << Cells(facts.startUnmatched) << "\n";
    PrintSolution(facts, io);
    io.out << "  par: " << ParText(facts.par, facts.parProved) << "\n";
    io.out << "  leaderboard: " << (facts.leaderboard.empty() ? "none" : "\"" + facts.leaderboard + "\"") << "\n"
           << "  tutorial: " << Counted(facts.tutorialTexts, "text") << ", " << Counted(facts.tutorialCircles, "circle")
           << "\n";
    const BoardOnScreen screen(session->board());
    // The box has its origin at the top-left, so top is the smaller y. The casts drop fractions of
    // a pixel.
    const ScreenBox box = screen.Box();
    io.out << "  on a 1080 x 1920 screen: " << static_cast<int>(screen.PixelsPerCell())
           << " pixels a cell, dots from y " << static_cast<int>(box.top) << " to " << static_cast<int>(box.bottom)
           << "\n";
    return 0;
}

int RunSolve(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    args.Done();
    const auto session = LevelSession::Open(file);
    const LevelFacts facts = Measure(*session, false);
    // No WorthSolving test here: a board that info declines to count is still tried, within the
    // authoring budget. The result may be found but not proved, which the closing line tells
    // apart.
    const solver::Solution solved = Shortest(facts.start, solver::kAuthoringBudget);
    // Thrown before anything is printed, so a failed search leaves no partial input file on the
    // output.
    if (!solved.found) throw LevelError(file + ": " + solved.why);
    const bool script = args.Flag("--input");
    if (script) io.out << "# " << file << ": the fewest moves, for quorvel --headless --level N --input FILE\n";
    // With --input, three moves come out at frames 60, 90 and 120. Without it the counter still
    // advances but is not printed.
    int frame = kFirstMoveFrame;
    for (board::Cell c : solved.moves) {
        if (script) io.out << frame << " cell ";
        io.out << c.i << " " << c.j << "\n";
        frame += kFramesPerMove;
    }
    // After the moves, so that the first line stays the first move.
    io.out << "# " << solved.moves.size() << " moves: "
           << (solved.proved ? "proved fewest" : "the fewest found; none takes fewer than " + std::to_string(solved.atLeast))
           << "; recorded par: " << ParText(facts.par, facts.parProved) << "\n";
    return 0;
}

int RunRender(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    args.Done();
    const auto png = args.Option("--png");
    if (!png) throw UsageError("missing --png OUT");
    RenderOptions options;
    // Without --size the width and height keep the defaults of RenderOptions.
    if (auto size = args.Option("--size")) std::tie(options.width, options.height) = ParseSize(*size, "--size");
    options.solved = args.Flag("--solved");
    options.mainScene = args.Option("--main-scene").value_or(DefaultMainScene().string());
    RenderLevel(file, *png, options);
    io.out << file << ": drawn to " << *png << " (" << options.width << " x " << options.height << ")\n";
    return 0;
}

int RunBuildList(Arguments& args, Streams& io) {
    const std::string list = args.Next("LIST");
    const auto levels = args.Rest("LEVEL...");
    const bool replace = args.Flag("--replace");
    // The returned count is printed as the list's total, while levels.size() is the number just
    // added.
    const std::size_t count = ChangeBuildListLevels(list, levels, replace ? ListChange::Replace : ListChange::Append);
    io.out << list << ": " << Counted(static_cast<long>(count), "level")
           << (replace ? ", in place of the levels it held" : ", " + Counted(static_cast<long>(levels.size()), "level") + " added at the end") << "\n";
    return 0;
}

}  // namespace

// Built once, on the first call, so the returned reference stays valid. The bool beside an option
// says whether it takes a value: true for those the handlers read with Option, false for those
// read with Flag. The two must agree when an option is added.
const std::vector<Command>& ReviewCommands() {
    static const std::vector<Command> commands{
        {"validate",
         "FILE... [--strict]",
         "checks levels by the game's rules; --strict also asks what a shipped level must be",
         {{"--strict", false}},
         RunValidate},
        {"info", "FILE", "size, dots, colours, seed, the start's unmatched cells and the fewest moves", {}, RunInfo},
        {"solve",
         "FILE [--input]",
         "the fewest moves from the level's start (or the fewest found, saying which) and the level's par, "
         "or an input file of them for the runner",
         {{"--input", false}},
         RunSolve},
        {"render",
         "FILE --png OUT [--size WxH] [--solved] [--main-scene FILE]",
         "the level as the player first sees it, drawn to a PNG",
         {{"--png", true}, {"--size", true}, {"--solved", false}, {"--main-scene", true}},
         RunRender},
        {"build-list",
         "LIST LEVEL... [--replace]",
         "adds levels (paths from the list's folder) at the end of the build list; --replace puts them in place of "
         "all its levels, in playing order, after its first three scenes",
         {{"--replace", false}},
         RunBuildList},
    };
    return commands;
}

}  // namespace qv::editor
