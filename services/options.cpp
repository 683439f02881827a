/*
 * Turns the command line into a ServiceOptions or one message saying why it is refused, and holds
 * the help text. ParseOptions takes the arguments as pairs of name and value, with --help standing
 * alone, and passes most values through a checker such as Number or ParseListen. A target is
 * written only once its whole value has passed, so options that are not given keep the defaults of
 * the struct, and a repeated option takes its last value. The first error ends the walk.
 */
#include "services/options.h"

#include <charconv>
#include <cmath>

namespace qv::services {

namespace {

// Reads the whole of `text` as a T between `min` and `max`, both included. from_chars skips no
// leading spaces and stops at the first character it cannot use, so " 80" fails outright and "80x"
// fails because `end` falls short of the text's end.
template <class T>
bool Number(const std::string& text, T& value, T min, T max) {
    T parsed{};
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || problem != std::errc() || end != text.data() + text.size()) return false;
    // Written as a negated "inside" test so that NaN, which from_chars can read into a double, is
    // refused: every comparison with it is false.
    if (!(parsed >= min && parsed <= max)) return false;
    value = parsed;
    return true;
}

// An origin goes into a header as it is: one line.
bool SetOrigin(const std::string& value, std::string& origin) {
    // A CR or LF would end the header line early and make the rest of the value a line of its own.
    if (value.empty() || value.find_first_of("\r\n") != std::string::npos) return false;
    origin = value;
    return true;
}

}  // namespace

// Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:8080" gives the host
// "::1" and port 8080, while "::1:8080" is refused for want of brackets. An empty host is refused
// too.
bool ParseListen(const std::string& text, std::string& host, int& port) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string name = text.substr(0, colon);
    if (name.front() == '[') {
        // Three characters are the least that leave something between the brackets, so "[]" is
        // refused.
        if (name.size() < 3 || name.back() != ']') return false;
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        return false;  // an IPv6 address needs its brackets
    }
    // The port is checked last, so `host` and `port` change together or not at all.
    if (!Number(text.substr(colon + 1), port, 0, 65535)) return false;
    host = name;
    return true;
}

// A token of letters, digits and dashes, as header names are.
bool IsHeaderName(const std::string& text) {
    if (text.empty()) return false;
    // unsigned char, because std::isalnum is undefined for the negative values a plain char can
    // hold.
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

// The defaults in parentheses are written out by hand; they have to follow the initial values in
// ServiceOptions when those change.
std::string HelpText() {
    return "Usage: quorvel-services --listen HOST:PORT --content DIR --db sqlite:PATH | postgresql://...\n"
           "\n"
           "The game services' server: players, their scores proved by replaying each move list on the\n"
           "level's own start, and the leaderboards (docs/services.md).\n"
           "\n"
           "  --listen HOST:PORT     address to accept requests on; port 0 takes a free one; [::1]:PORT\n"
           "                         for IPv6 (127.0.0.1:8080)\n"
           "  --content DIR          the game's content folder, with its build_list.json (the game's own\n"
           "                         data folder)\n"
           "  --db URL               sqlite:PATH, a file made when missing, or postgresql://... (libpq's\n"
           "                         connection URI) for one database that several servers share (required)\n"
           "  --threads N            requests served at once, and database connections (16)\n"
           "  --body-limit BYTES     larger request bodies are refused with 413 (65536)\n"
           "  --rate PER_SECOND      score submissions a token may make a second, on average (2)\n"
           "  --burst N              and at once, after a pause (60)\n"
           "  --signup-rate PER_SECOND\n"
           "                         new players one address may make a second, on average (1)\n"
           "  --signup-burst N       and at once (60)\n"
           "  --cors-origin ORIGIN   the origin the browser build may call from (*: any)\n"
           "  --connections-per-address N\n"
           "                         connections one address may hold open; more are closed as they\n"
           "                         come (256)\n"
           "  --client-address-header NAME\n"
           "                         behind a load balancer: the header it names the client in (its\n"
           "                         last address), e.g. X-Forwarded-For, for the limits per address\n"
           "                         (none: the connection's own address)\n"
           "  --help                 this text\n"
           "\n"
           "Prints \"listening on HOST:PORT\" once it accepts requests; stops on SIGTERM or SIGINT once the\n"
           "requests under way are answered.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ServiceOptions& o = parsed.options;
    for (std::size_t k = 0; k < args.size() && parsed.error.empty(); ++k) {
        const std::string& name = args[k];
        // Help takes no value, so it must be handled before the test for one. The walk goes on
        // after it, and a later bad argument still sets `error` beside `help`.
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            continue;
        }
        if (k + 1 >= args.size()) {
            parsed.error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
            break;
        }
        // Moves `k` onto the value, so that the loop's own step then lands on the next name.
        const std::string& value = args[++k];
        // Number takes its type from the target and both limits together, so the limits must match
        // it: 1.0 rather than 1 for a double, and an explicit std::size_t for the body limit,
        // whose 256 is an int. That limit ends at 64 << 20, or 67108864 bytes. For the client
        // address header, the comma expression stores the name once it has passed and yields true.
        bool ok = true;
        if (name == "--listen")
            ok = ParseListen(value, o.host, o.port);
        else if (name == "--content")
            o.content = value;
        else if (name == "--db")
            o.db = value;
        else if (name == "--threads")
            ok = Number(value, o.threads, 1, 1024);
        else if (name == "--body-limit")
            ok = Number<std::size_t>(value, o.bodyLimit, 256, std::size_t{64} << 20);
        else if (name == "--rate")
            ok = Number(value, o.rate, 0.001, 1e9);
        else if (name == "--burst")
            ok = Number(value, o.burst, 1.0, 1e9);
        else if (name == "--signup-rate")
            ok = Number(value, o.signupRate, 0.001, 1e9);
        else if (name == "--signup-burst")
            ok = Number(value, o.signupBurst, 1.0, 1e9);
        else if (name == "--cors-origin")
            ok = SetOrigin(value, o.corsOrigin);
        else if (name == "--connections-per-address")
            ok = Number(value, o.connectionsPerAddress, 1, 1 << 20);
        else if (name == "--client-address-header")
            ok = IsHeaderName(value) && (o.clientAddressHeader = value, true);
        else
            parsed.error = "unknown option " + name;
        // An unknown option leaves `ok` true, so its own message is not overwritten here.
        if (!ok) parsed.error = "bad value for " + name + ": \"" + value + "\"";
    }
    // Checked after the walk because --db may stand anywhere. An earlier error keeps its message,
    // and a call for help needs no database.
    if (parsed.error.empty() && !parsed.help && o.db.empty()) parsed.error = "--db is required: sqlite:PATH or postgresql://...";
    return parsed;
}

}  // namespace qv::services
