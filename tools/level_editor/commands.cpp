/*
 * Turns a command line into one call of a command and an exit status. RunCommandLine looks the
 * first argument up in the three command lists, parses the rest against the options that command
 * declares, and passes the result to its run function. Refusals come back as exceptions: a
 * UsageError is printed with the command's usage and gives 2, another LevelError gives 1.
 */
#include "tools/level_editor/commands.h"

#include "content/messages.h"

namespace qv::editor {

namespace {

constexpr const char* kProgram = "quorvel-level";

std::vector<const Command*> Everything() {
    std::vector<const Command*> all;
    // Bound by reference, because the pointers kept must lead into the lists themselves and not
    // into a copy that ends with the loop.
    for (const auto* list : {&AuthoringCommands(), &ReviewCommands(), &SeedCommands()})
        for (const Command& c : *list) all.push_back(&c);
    return all;
}

void Usage(std::ostream& out) {
    out << "Usage: " << kProgram << " COMMAND ARGS\n\nMakes and reviews the game's level files.\n\n";
    for (const Command* c : Everything())
        out << "  " << kProgram << " " << c->name << " " << c->usage << "\n      " << c->summary << "\n";
    out << "\nCells are I,J: column I from the left, row J from the bottom, both from 0. Screen points are\n"
           "X,Y in pixels of the 1080 x 1920 screen from its top-left corner. Colours: Red, Blue, Yellow,\n"
           "Green, Pink, Purple. Exit status: 0 done, 1 refused, 2 bad command line.\n";
}

void CommandUsage(std::ostream& err, const Command& c) {
    err << "usage: " << kProgram << " " << c.name << " " << c.usage << "\n";
}

}  // namespace

// Empty strings are skipped, so a check that answers "" for no warning can be passed on untested.
void Warn(Streams& io, const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings)
        if (!w.empty()) io.err << "warning: " << w << "\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        Usage(err);
        return 2;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        Usage(out);
        return 0;
    }
    std::vector<std::string_view> names;
    const Command* command = nullptr;
    for (const Command* c : Everything()) {
        names.push_back(c->name);
        if (args[0] == c->name) command = c;
    }
    if (!command) {
        err << kProgram << ": unknown command " << Quote(args[0]) << DidYouMean(args[0], names) << "\n";
        Usage(err);
        return 2;
    }
    Streams io{out, err};
    std::optional<std::string> file;
    try {
        Arguments arguments(std::vector<std::string>(args.begin() + 1, args.end()), command->options);
        const std::string_view usage = command->usage;
        // Read before run, so that the handler below can still name the file. "FILE --out PNG"
        // matches, "FILES" does not.
        if (usage == "FILE" || usage.starts_with("FILE ")) file = arguments.First();
        return command->run(arguments, io);
    } catch (const UsageError& e) {
        // UsageError derives from LevelError, so its handler has to stand first or a bad command
        // line would return 1.
        err << kProgram << " " << command->name << ": " << e.what() << "\n";
        CommandUsage(err, *command);
        return 2;
    } catch (const LevelError& e) {
        // Every refusal of a command on one file names it, as the game's own messages do.
        const std::string message = e.what();
        if (file && !message.starts_with(*file + ":")) err << *file << ": ";
        err << message << "\n";
        return 1;
    }
}

}  // namespace qv::editor
