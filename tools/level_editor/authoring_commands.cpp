// The commands that make and change levels: new, resize, paint, hole, fill, set, find-seed and
// tutorial. Each opens the level, changes it, and saves it whole or not at all.
#include <filesystem>
#include <iostream>

#include "game/board/level_rules.h"
#include "game/board/puzzle_maker.h"
#include "tools/level_editor/build_list_edit.h"
#include "tools/level_editor/commands.h"
#include "tools/level_editor/level_convert.h"
#include "tools/level_editor/level_edits.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/new_level.h"
#include "game/solver/budgets.h"
#include "tools/level_editor/progress_bar.h"
#include "tools/level_editor/seed_finder.h"
#include "tools/level_editor/stale_par.h"
#include "tools/level_editor/tutorial_edits.h"
#include "tools/level_editor/wording.h"

namespace qv::editor {

namespace {

// The largest int, used as a bound for numbers that have no narrower limit of their own. Where the
// smallest int is allowed too, the bound is written -kAnyInt - 1, because 2147483648 does not fit
// an int and so cannot simply be negated.
constexpr int kAnyInt = 2'147'483'647;

// Reads an option the command cannot do without. `value` is only the placeholder shown in the
// message, so a missing --colors reads "missing --colors N".
std::string Required(const Arguments& args, const std::string& option, const char* value) {
    const auto given = args.Option(option);
    if (!given) throw UsageError("missing " + option + " " + value);
    return *given;
}

// The one place that holds the 2 to 6 limit, so new and resize accept the same numbers of colours.
int Colors(const Arguments& args) { return ParseInt(Required(args, "--colors", "N"), "--colors", 2, 6); }

// Whether the command itself records the par the edited level's start asks for.
enum class Par { Rechecked, Given };

// Opens FILE, lets `edit` change it and report, and saves it; a par the edit made stale goes.
template <class Edit>
int EditLevel(const std::string& file, Streams& io, Edit edit, Par par = Par::Rechecked) {
    // The file is written only at Save. An exception from opening, from the edit or from the par
    // check leaves it as it was on disk.
    const auto session = LevelSession::Open(file);
    // Must be taken before the edit runs: afterwards the session holds the new values, and
    // DropStalePar would have nothing older to compare them with.
    const StartInputs before = StartInputsOf(*session);
    const std::string done = edit(*session);
    // Par::Given skips this check, so that a par the edit itself has just recorded is not dropped
    // along with the old one. The result is empty when there is nothing to tell.
    const std::string dropped = par == Par::Rechecked ? DropStalePar(*session, before) : "";
    session->Save(file);
    // Printed after Save, so a save that throws is not reported as done.
    io.out << file << ": " << done << "\n";
    if (!dropped.empty()) io.out << file << ": " << dropped << "\n";
    return 0;
}

Cell CellArgs(Arguments& args) {
    const int i = ParseInt(args.Next("I"), "I", -kAnyInt, kAnyInt);
    const int j = ParseInt(args.Next("J"), "J", -kAnyInt, kAnyInt);
    return {i, j};
}

int RunNew(Arguments& args, Streams& io) {
    const int width = ParseInt(args.Next("W"), "W", kMinSide, kMaxBoardSide);
    const int height = ParseInt(args.Next("H"), "H", kMinSide, kMaxBoardSide);
    const int colors = Colors(args);
    const auto out = args.Option("--out");
    // Done closes the positional arguments only; options may still be read after it, as --force is
    // below and as RunSet does with all of its own.
    args.Done();
    if (out && std::filesystem::exists(*out) && !args.Flag("--force"))
        throw LevelError(*out + ": the file exists already; give --force to replace it");
    // Built in memory after the check for an existing file, so a refused overwrite costs nothing
    // and touches nothing.
    const auto session = CreateLevel(width, height, colors, out.value_or("new level"));
    // Without --out the level's text is the whole output, with no message around it, so that it
    // can be sent straight to a file or another program.
    if (!out) {
        io.out << session->Text();
        return 0;
    }
    session->Save(*out);
    io.out << *out << ": a new " << width << " x " << height << " level in " << colors
           << " colours, solved; give it a seed next (find-seed)\n";
    return 0;
}

// Like the other commands that go through EditLevel, this one reads its positional arguments
// first, so a wrong one is refused before the level is opened.
int RunResize(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    const int width = ParseInt(args.Next("W"), "W", kMinSide, kMaxBoardSide);
    const int height = ParseInt(args.Next("H"), "H", kMinSide, kMaxBoardSide);
    const int colors = Colors(args);
    args.Done();
    // The lambda may capture by reference because EditLevel calls it before returning, while these
    // locals still live.
    return EditLevel(file, io, [&](LevelSession& s) {
        ResizeLevel(s, width, height, colors);
        return "now " + std::to_string(width) + " x " + std::to_string(height) + " in " + std::to_string(colors) +
               " colours; every dot is new, and no cell is listed to start unmatched";
    });
}

int RunPaint(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    const Cell cell = CellArgs(args);
    const DotColor color = ParseColor(args.Next("COLOR"));
    // Without --layer both dots of the cell take the colour, and the report then names no layer;
    // "moving" adds "(moving dot)" and the remaining choice "(square dot)".
    const Layer layer = ParseLayer(args.Option("--layer").value_or("both"));
    args.Done();
    return EditLevel(file, io, [&](LevelSession& s) {
        // What Paint returns goes to Warn, and the edit then carries on to the report and the
        // save: a warning does not undo the paint.
        Warn(io, {Paint(s, cell, color, layer)});
        return "cell " + CellName(cell) + " is " + std::string(ColorName(color)) +
               (layer == Layer::Both     ? ""
                : layer == Layer::Moving ? " (moving dot)"
                                         : " (square dot)");
    });
}

// Takes no colour or layer, since a hole lacks both dots; RunFill is the way back and needs a
// colour to put on both layers.
int RunHole(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    const Cell cell = CellArgs(args);
    args.Done();
    return EditLevel(file, io, [&](LevelSession& s) {
        MakeHole(s, cell);
        return "cell " + CellName(cell) + " is a hole";
    });
}

int RunFill(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    const Cell cell = CellArgs(args);
    const DotColor color = ParseColor(args.Next("COLOR"));
    args.Done();
    return EditLevel(file, io, [&](LevelSession& s) {
        FillHole(s, cell, color);
        return "cell " + CellName(cell) + " holds " + std::string(ColorName(color)) + " dots";
    });
}

int RunSet(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    args.Done();
    // Fields stay unset for options not given, so a change can tell "leave this alone" from "set
    // this to empty" or to 0. Giving --leaderboard an empty id therefore counts as a change and
    // passes the check for nothing to set.
    SettingsChange change;
    if (auto seed = args.Option("--seed")) change.seed = ParseInt(*seed, "--seed", -kAnyInt - 1, kAnyInt);
    change.leaderboard = args.Option("--leaderboard");
    if (auto cells = args.Option("--unmatched")) change.unmatched = ParseCells(*cells, "--unmatched");
    if (auto find = args.Option("--find-seed")) change.findSeed = ParseSwitch(*find, "--find-seed");
    if (auto par = args.Option("--par")) change.par = ParseInt(*par, "--par", 0, kAnyInt);
    if (auto proved = args.Option("--par-proved")) change.parProved = ParseSwitch(*proved, "--par-proved");
    // Read before the rule for --par below, which fills in an empty way only if none came with it.
    // With "--par 12" alone the solution is present but empty; with "--par 12 --solution ..." the
    // given squares stand.
    if (auto way = args.Option("--solution")) change.solution = ParseCells(*way, "--solution");
    // A way recorded for another par would no longer be its own.
    if (change.par && !change.solution) change.solution.emplace();
    change.chapter = args.Option("--chapter");
    if (!change.seed && !change.leaderboard && !change.unmatched && !change.findSeed && !change.par && !change.parProved &&
        !change.solution && !change.chapter)
        throw UsageError(
            "nothing to set: give --seed, --leaderboard, --unmatched, --find-seed, --par, --par-proved, --solution or "
            "--chapter");
    return EditLevel(file, io, [&](LevelSession& s) {
        ChangeSettings(s, change);
        // A taken id is only warned about. The file is passed along so that the level's own entry
        // in the build list does not count against it. A missing build list gives no warning, but
        // one that cannot be read throws here, before EditLevel saves the level.
        if (change.leaderboard) Warn(io, {LeaderboardTaken(GameBuildList(), *change.leaderboard, file)});
        const PuzzleMaker& board = s.board();
        // Seed, leaderboard and unmatched cells are read back from the board, so they are reported
        // even when this call did not change them. The par appears only if it or its proof was
        // set, the chapter whenever the level has one.
        return "seed " + std::to_string(board.RandomSeed) + ", leaderboard \"" + board.leaderboard + "\", " +
               Counted(static_cast<long>(board.dotsMustHaveDiffColorAfterShuffle.size()), "cell") +
               " listed to start unmatched" + (board.findSeed ? ", searching for its seed when it starts" : "") +
               (change.par || change.parProved ? ", par " + ParText(board.par, board.parProved) : "") +
               (board.chapter.empty() ? "" : ", opens the chapter \"" + board.chapter + "\"");
    }, change.par ? Par::Given : Par::Rechecked);
}

// The authoring budget, or a smaller one a level maker gives for a board whose proof is out of
// reach, so that the shortest way found and its bound come in a known time.
solver::SolveBudget ParBudget(const Arguments& args) {
    // A copy of the shared default, so the options below alter this run alone.
    solver::SolveBudget budget = solver::kAuthoringBudget;
    // Overwrites `value` only when the option is given, so the default stays otherwise. The upper
    // limit of 2,000,000,000 still fits the int that ParseInt works with before the cast.
    const auto positions = [&](const char* name, std::size_t& value) {
        if (const auto given = args.Option(name)) value = static_cast<std::size_t>(ParseInt(*given, name, 0, 2'000'000'000));
    };
    positions("--positions", budget.search.proofPositions);
    positions("--packed", budget.packedPositions);
    // 1 << 20 is 1,048,576; a beam of 0 is refused, unlike the two position counts, where 0 is
    // allowed.
    if (const auto beam = args.Option("--beam")) budget.search.beamWidth = ParseInt(*beam, "--beam", 1, 1 << 20);
    return budget;
}

int RunPar(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    args.Done();
    const solver::SolveBudget budget = ParBudget(args);
    return EditLevel(file, io, [&](LevelSession& s) {
        // The position to solve is the level's start, kept as plain data, so writing the par to
        // the board below does not disturb the search.
        const BoardState start = Measure(s, false).start;
        PuzzleMaker& board = s.board();
        // The search from both ends settles a board that packs within its positions, as the seeds
        // were weighed; the whole solver answers for the rest.
        const SolveResult exact = budget.packedPositions > 0 ? FewestMoves(start, {budget.search.maxMoves, budget.packedPositions})
                                                            : SolveResult{};
        // A way found by this search is recorded as proved, and its length is the par: 9 squares
        // turned give par 9. With --packed 0 this search is skipped and the full solver does all
        // the work.
        if (exact.solved) {
            board.par = static_cast<int>(exact.moves.size());
            board.parProved = true;
            board.solution = FlatSquares(exact.moves);
            return ParText(board.par, true);
        }
        // Here the par may be recorded without proof; parProved says which, and the report also
        // gets the lower bound. The failure is thrown before any field of the board is written, so
        // the old par and its way remain.
        const solver::Solution best = Shortest(start, budget);
        if (!best.found) throw LevelError(file + ": no par: " + best.why);
        board.par = static_cast<int>(best.moves.size());
        board.parProved = best.proved;
        // The solver has its own cell type, so its squares are copied into the editor's, in the
        // order they are turned. Both branches then store the way through FlatSquares in the same
        // form.
        std::vector<Cell> way;
        for (const board::Cell& square : best.moves) way.push_back({square.i, square.j});
        board.solution = FlatSquares(way);
        return ParText(board.par, board.parProved, best.atLeast);
    });
}

// Words the wishes for the message that no seed was found. With at least 12 unmatched and 5 to 8
// moves it reads "that leaves the listed cells and at least 12 cells unmatched and takes 5 to 8
// moves".
std::string Wishes(const SeedWishes& w) {
    std::string text = "that leaves the listed cells";
    if (w.minUnmatched > 0) text += " and at least " + Counted(w.minUnmatched, "cell");
    text += " unmatched";
    // Either bound brings in this phrase, but maxMoves is read without a check, so it must be set
    // whenever minMoves is. RunFindSeed keeps to that by setting both from one range.
    if (w.minMoves || w.maxMoves)
        text +=
            " and takes " + std::to_string(w.minMoves.value_or(0)) + " to " + std::to_string(*w.maxMoves) + " moves";
    return text;
}

// Does its own open, compare and save instead of using EditLevel, because it can end without a
// result: it then returns 1 and writes nothing.
int RunFindSeed(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    args.Done();
    std::optional<int> from;
    if (auto given = args.Option("--from")) from = ParseInt(*given, "--from", -kAnyInt - 1, kAnyInt);
    const auto minUnmatched = args.Option("--min-unmatched");
    // "third" depends on the number of dots, which is unknown until the level is open, so it is
    // only noted here and worked out after Open.
    const bool third = minUnmatched == "third";
    const int atLeast = minUnmatched && !third ? ParseInt(*minUnmatched, "--min-unmatched", 0, kAnyInt) : 0;
    SeedWishes wishes;
    if (auto moves = args.Option("--moves")) {
        const auto [low, high] = ParseRange(*moves, "--moves");
        wishes.minMoves = low;
        wishes.maxMoves = high;
    }
    const auto session = LevelSession::Open(file);
    const StartInputs before = StartInputsOf(*session);
    wishes.minUnmatched = third ? ThirdOf(CurrentState(session->board()).Dots()) : atLeast;
    // Without --from the search begins at the level's present seed, so a level that already meets
    // the wishes can keep it.
    const int first = from.value_or(session->board().RandomSeed);
    // The last argument is true only if the output really is the process's stderr and that is a
    // terminal; a redirected stderr or another stream gets false.
    ProgressBar bar("seed", io.err, &io.err == &std::cerr && ProgressBar::StderrIsTerminal());
    const auto found = FindSeed(*session, first, wishes, [&](int seed, int a, int b) { bar.Show(seed, a, b); });
    bar.Done();
    if (!found) {
        io.err << file << ": no seed from " << Thousands(first) << " to " << Thousands(PuzzleMaker::kLastSeed) << " "
               << Wishes(wishes) << "; the level is unchanged\n";
        return 1;
    }
    // No line here sets the seed: FindSeed is given the session to work on, and both this check
    // and the save rely on the found seed being in it.
    const std::string dropped = DropStalePar(*session, before);
    session->Save(file);
    io.out << file << ": seed " << found->seed << ": " << found->unmatched << " of "
           << CurrentState(session->board()).Dots() << " cells start unmatched";
    if (found->moves) io.out << ", solved in " << *found->moves << " moves at the fewest";
    io.out << "\n";
    if (!dropped.empty()) io.out << file << ": " << dropped << "\n";
    return 0;
}

// Empty when the option is absent; a value that is present is parsed under the option's name, for
// the error message.
std::optional<Cell> CellOption(const Arguments& args, const std::string& name) {
    const auto given = args.Option(name);
    if (!given) return std::nullopt;
    return ParseCell(*given, name);
}

// Options of the other action have no meaning here.
void RefuseOptions(const Arguments& args, const std::vector<std::string>& others, const char* action) {
    // Both Flag and Option are asked because the lists mix options with and without a value:
    // --above takes none, --cell does.
    for (const std::string& o : others)
        if (args.Flag(o) || args.Option(o)) throw UsageError(o + " is not for " + action);
}

// Exactly one of the options that say where, or none for `fallback`.
std::string OnePlace(const Arguments& args, const std::vector<std::string>& places, const std::string& fallback) {
    // Returns the option's name, not its value. The list is walked in the order the caller gives,
    // so "--at 5,5 --cell 1,2" is refused as "give one of --cell and --at, not both", whatever the
    // order typed.
    std::string chosen;
    for (const std::string& p : places)
        if (args.Flag(p) || args.Option(p)) {
            if (!chosen.empty()) throw UsageError("give one of " + chosen + " and " + p + ", not both");
            chosen = p;
        }
    // An empty fallback makes the place compulsory, and the message then lists every choice.
    if (chosen.empty() && fallback.empty()) {
        std::string all;
        for (const std::string& p : places) all += (all.empty() ? "" : ", ") + p;
        throw UsageError("say where: " + all);
    }
    return chosen.empty() ? fallback : chosen;
}

int AddText(Arguments& args, LevelSession& session, const MainLayout& layout, Streams& io) {
    const std::string text = args.Next("TEXT");
    args.Done();
    // --diameter is refused here as well as the circle's places, since a text has no use for it.
    RefuseOptions(args, {"--cell", "--square", "--element", "--diameter"}, "add-text");
    TextPlace place;
    const std::string where = OnePlace(args, {"--above", "--below", "--at"}, "--above");
    // --above, given or by default, has no branch, so a TextPlace as first built has to mean
    // above.
    if (where == "--below") place.kind = TextPlace::Kind::Below;
    if (where == "--at") {
        place.kind = TextPlace::Kind::At;
        place.at = ParsePoint(*args.Option("--at"), "--at");
    }
    Warn(io, AddTutorialText(session, text, place, layout));
    return 0;
}

int AddCircle(Arguments& args, LevelSession& session, const MainLayout& layout, Streams& io) {
    args.Done();
    RefuseOptions(args, {"--above", "--below"}, "add-circle");
    CirclePlace place;
    const std::string where = OnePlace(args, {"--cell", "--square", "--element", "--at"}, "");
    // OnePlace has already found the option, so the value can be taken without a check. The kind
    // is left as built, which therefore has to be the one for a cell.
    if (where == "--cell") place.cell = *CellOption(args, "--cell");
    if (where == "--square") {
        place.kind = CirclePlace::Kind::Square;
        place.cell = *CellOption(args, "--square");
    }
    if (where == "--element") {
        place.kind = CirclePlace::Kind::Element;
        place.element = *args.Option("--element");
    }
    if (where == "--at") {
        place.kind = CirclePlace::Kind::At;
        place.at = ParsePoint(*args.Option("--at"), "--at");
    }
    // Whole pixels from 10 to 1080; without the option the place keeps the diameter it was built
    // with.
    if (auto d = args.Option("--diameter")) place.diameter = static_cast<float>(ParseInt(*d, "--diameter", 10, 1080));
    Warn(io, AddTutorialCircle(session, place, layout));
    return 0;
}

int RunTutorial(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    const std::string action = args.Next("ACTION (add-text, add-circle, list or clear)");
    // The path is settled for every action, but the scene is loaded only for the two that add
    // something, so list and clear work without it.
    const std::filesystem::path mainScene = args.Option("--main-scene").value_or(DefaultMainScene().string());
    const auto session = LevelSession::Open(file);
    // Returns before the shared save below, so listing never rewrites the file.
    if (action == "list") {
        args.Done();
        for (const TutorialEntry& e : ListTutorial(*session))
            io.out << e.kind << " " << e.name << " at " << e.box.centre().x << "," << e.box.centre().y << " ("
                   << e.box.width() << " x " << e.box.height() << "): " << e.text << "\n";
        return 0;
    }
    if (action == "clear") {
        args.Done();
        ClearTutorial(*session);
    } else if (action == "add-text" || action == "add-circle") {
        const MainLayout layout = MainLayout::Load(mainScene);
        (action == "add-text" ? AddText : AddCircle)(args, *session, layout, io);
    } else {
        throw UsageError("unknown tutorial action \"" + action + "\": add-text, add-circle, list or clear");
    }
    // Reached by clear and both add actions; an unknown action or a refused option has thrown by
    // now. As this does not go through EditLevel, the par is left as it is.
    session->Save(file);
    // Counted from the session after the change, so the totals include what was just added, or
    // what clear left.
    const LevelFacts facts = Measure(*session, false);
    io.out << file << ": the tutorial has " << Counted(facts.tutorialTexts, "text") << " and "
           << Counted(facts.tutorialCircles, "circle") << "\n";
    return 0;
}

int RunConvert(Arguments& args, Streams& io) {
    const auto files = args.Rest("FILE...");
    // Files are handled one at a time. If one throws, those before it stay converted and reported,
    // and those after it are not tried. A file already in the new form is no error.
    for (const std::string& file : files) {
        const bool converted = ConvertLevelFile(file) == Conversion::Converted;
        io.out << file << (converted ? ": converted to the level file" : ": a level file already") << "\n";
    }
    return 0;
}

}  // namespace

// The handlers above are private to this file and are reached through this table. It is built on
// the first call and lives until the program ends, so callers may keep the reference.
const std::vector<Command>& AuthoringCommands() {
    // An entry holds the name, the arguments, the help text, the options and the handler. The bool
    // beside an option says whether a value follows it: --colors does take one, --force does not.
    // An option a handler reads belongs in its entry too.
    static const std::vector<Command> commands{
        {"new",
         "W H --colors N [--out FILE] [--force]",
         "a W x H level (2 to 64) coloured in the pattern of N colours (2 to 6); to stdout without --out",
         {{"--colors", true}, {"--out", true}, {"--force", false}},
         RunNew},
        {"resize",
         "FILE W H --colors N",
         "a new lattice of W x H dots in the pattern of N colours",
         {{"--colors", true}},
         RunResize},
        {"paint",
         "FILE I J COLOR [--layer moving|square|both]",
         "recolours the dots of cell (I, J)",
         {{"--layer", true}},
         RunPaint},
        {"hole", "FILE I J", "removes both dots of cell (I, J)", {}, RunHole},
        {"fill", "FILE I J COLOR", "puts two dots of COLOR on the hole (I, J)", {}, RunFill},
        {"set",
         "FILE [--seed N] [--leaderboard ID] [--unmatched \"I,J;I,J\"] [--find-seed on|off] [--par N] "
         "[--par-proved on|off] [--solution \"I,J;I,J\"] [--chapter NAME]",
         "the seed, the leaderboard id, the cells that must start unmatched, the search at start, a par measured "
         "elsewhere with its way (the squares in order), the chapter the level opens",
         {{"--solution", true},
          {"--chapter", true},
          {"--seed", true},
          {"--leaderboard", true},
          {"--unmatched", true},
          {"--find-seed", true},
          {"--par", true},
          {"--par-proved", true}},
         RunSet},
        {"find-seed",
         "FILE [--from N] [--min-unmatched N|third] [--moves N|MIN-MAX]",
         "the first seed from N (the level's seed) up to 99,999 that leaves the listed cells unmatched",
         {{"--from", true}, {"--min-unmatched", true}, {"--moves", true}},
         RunFindSeed},
        {"par",
         "FILE [--positions N] [--packed N] [--beam N]",
         "records the level's par and its way: the fewest moves from its start, or the fewest the solver finds "
         "within its budget, and which",
         {{"--positions", true}, {"--packed", true}, {"--beam", true}},
         RunPar},
        {"tutorial",
         "FILE add-text TEXT [--above|--below|--at X,Y] | add-circle --cell I,J|--square I,J|--element NAME|--at X,Y "
         "[--diameter PX] | list | clear  [--main-scene FILE]",
         "the level's tutorial texts and circles, placed for the main scene's screen",
         {{"--above", false},
          {"--below", false},
          {"--at", true},
          {"--cell", true},
          {"--square", true},
          {"--element", true},
          {"--diameter", true},
          {"--main-scene", true}},
         RunTutorial},
        {"convert",
         "FILE...",
         "rewrites levels saved by older builds in the object form as level files, in place",
         {},
         RunConvert},
    };
    return commands;
}

}  // namespace qv::editor
