/*
 * Parses the command line into a ParsedCommandLine, for the window and the headless runner alike.
 * ParseCommandLine walks the arguments, and ApplyOption checks and stores one value at a time,
 * stopping at the first refusal. Rules that join several options wait until the walk is over,
 * because options may come in any order. A refusal is reported through the error field, which
 * stays empty when the line is accepted.
 */
#include "app/headless/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/headless/float_text.h"

namespace qv {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars refuses a leading '+', so it is stepped over here; end was computed
    // beforehand and stays right. A lone "+" leaves nothing to read and is refused.
    if (*begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, float& out) {
    return !text.empty() && ParseFloatText(text[0] == '+' ? text.substr(1) : text, out);
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x'. In "10x20x30" the height text is "20x30", which is not wholly a
    // number, so it is refused. The range is left to SizeProblem.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height);
}

// The headless runner draws any picture a renderer can hold; a window smaller than its minimum
// would show text a few pixels high.
std::string SizeProblem(const ParsedCommandLine& parsed) {
    const HeadlessOptions& o = parsed.options;
    const bool headless = parsed.headless;
    // The lower limit depends on the mode: 200x480 is accepted headless, but is too narrow for a
    // window, whose minimum width is 270.
    const int minWidth = headless ? 1 : kMinWindowWidth, minHeight = headless ? 1 : kMinWindowHeight;
    if (o.width >= minWidth && o.height >= minHeight && o.width <= kMaxScreenSide && o.height <= kMaxScreenSide)
        return "";
    const std::string max = std::to_string(kMaxScreenSide);
    const std::string given = std::to_string(o.width) + "x" + std::to_string(o.height);
    if (headless)
        return "--size: expected a pixel size WxH, each from 1 to " + max + ", such as 1080x1920, got '" + given + "'";
    return "--size: expected the window's size in points WxH, from " + std::to_string(kMinWindowWidth) + "x" +
           std::to_string(kMinWindowHeight) + " (where its text stays readable) to " + max + "x" + max +
           ", such as 540x960, got '" + given + "'";
}

bool ParseFailures(const std::string& text, HeadlessOptions& options) {
    std::istringstream in(text);
    std::string item;
    bool any = false;
    // An empty text yields no item, so any stays false and the value is refused. An empty item, as
    // in ",score", matches neither name and is refused too. Flags add up when the option is
    // repeated.
    while (std::getline(in, item, ',')) {
        if (item == "signin")
            options.failSignIn = true;
        else if (item == "score")
            options.failScoreReport = true;
        else
            return false;
        any = true;
    }
    return any;
}

// FRAME:PATH, the frame a whole number of 0 or more and the path not empty.
bool ParseScreenshot(const std::string& text, std::vector<ScreenshotRequest>& out) {
    // The first colon splits, so the path may hold more of them: "120:a:b.png" is frame 120 and
    // path "a:b.png".
    const auto colon = text.find(':');
    ScreenshotRequest shot;
    if (colon == std::string::npos || !ParseNumber(text.substr(0, colon), shot.frame) || shot.frame < 0) return false;
    shot.path = text.substr(colon + 1);
    if (shot.path.empty()) return false;
    out.push_back(std::move(shot));
    return true;
}

// Reads the value of one option into `options`; false with `error` set when it is refused.
bool ApplyOption(const std::string& name, const std::string& value, HeadlessOptions& options, std::string& error) {
    // Returns false so that a branch can set the message and leave in one statement.
    auto refuse = [&](const std::string& expected) {
        error = name + ": expected " + expected + ", got '" + value + "'";
        return false;
    };
    if (name == "--content") {
        if (value.empty()) return refuse("a folder");
        options.contentDir = value;
    } else if (name == "--store") {
        if (value.empty()) return refuse("a file");
        options.storePath = value;
    } else if (name == "--level") {
        int level = 0;
        if (!ParseNumber(value, level)) return refuse("a level build index such as 3");
        options.level = level;
    } else if (name == "--size") {
        if (!ParseSize(value, options.width, options.height)) return refuse("a size WxH such as 1080x1920");
    } else if (name == "--dt") {
        float dt = 0;
        // NaN compares false with both limits, so without the isfinite test "nan" would pass as a
        // frame time.
        if (!ParseNumber(value, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1)
            return refuse("a frame time in seconds above 0 and at most 1, such as 0.0166667");
        options.frameTime = dt;
    } else if (name == "--frames") {
        int frames = 0;
        if (!ParseNumber(value, frames) || frames < 0) return refuse("a number of frames, 0 or more");
        options.frames = frames;
    } else if (name == "--input") {
        if (value.empty()) return refuse("a file");
        options.inputPath = value;
    } else if (name == "--dump") {
        if (value.empty()) return refuse("a file");
        options.dumpPath = value;
    } else if (name == "--services-fail") {
        if (!ParseFailures(value, options)) return refuse("a list of signin and score, such as signin,score");
    } else if (name == "--services") {
        std::string why;
        options.services = ParseServicesAddress(value, why);
        if (!options.services) return refuse("a server address such as http://127.0.0.1:8080 (" + why + ")");
    } else if (name == "--screenshot") {
        if (!ParseScreenshot(value, options.screenshots)) return refuse("FRAME:PNG, such as 120:solved.png");
    }
    // A name that matches no branch also ends here as accepted, which is why the caller asks
    // IsValueOption first.
    return true;
}

// Must list the same names as ApplyOption's branches: a name found only here would take a value
// and silently drop it, and one found only there would be refused as unknown.
bool IsValueOption(const std::string& name) {
    for (const char* known : {"--content", "--store", "--level", "--size", "--dt", "--frames", "--input", "--dump",
                              "--services-fail", "--services", "--screenshot"})
        if (name == known) return true;
    return false;
}

// A picture at or past the run's end would never be taken: frames count from 0, so the last is N - 1.
bool ScreenshotsWithinTheRun(const HeadlessOptions& options, std::string& error) {
    for (const ScreenshotRequest& shot : options.screenshots) {
        // With --frames 600 the last frame is 599, so a request for 600 is refused and one for 599
        // passes.
        if (shot.frame < options.frames) continue;
        error = "--screenshot " + shot.path + ": " +
                (options.frames == 0 ? "no frame is run with --frames 0"
                                     : "frame " + std::to_string(shot.frame) + " is past the last frame (" +
                                           std::to_string(options.frames - 1) + ") of a run of --frames " +
                                           std::to_string(options.frames) + ", counted from 0");
        return false;
    }
    return true;
}

}  // namespace

bool IsHeadlessOnlyOption(const std::string& name) {
    return name == "--dt" || name == "--input" || name == "--screenshot";
}

const char* CommandLineUsage() {
    return "usage: quorvel [--content DIR] [--store FILE] [--level INDEX] [--size WxH] [--frames N]\n"
           "               [--dump FILE] [--services-fail signin,score | --services URL]\n"
           "       quorvel --headless [--content DIR] [--store FILE] [--level INDEX] [--size WxH]\n"
           "               [--dt SECONDS] [--frames N] [--input FILE] [--dump FILE]\n"
           "               [--services-fail signin,score | --services URL] [--screenshot FRAME:PNG]...\n";
}

// Stops at the first bad argument, leaving what was read so far in the result beside the error.
// When an option that holds a single value is repeated, the later value replaces the earlier one,
// while --screenshot adds to its list.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    for (size_t k = 0; k < args.size(); ++k) {
        std::string name = args[k];
        if (name == "--headless") {
            parsed.headless = true;
            continue;
        }
        // Tested ahead of the "--" check, which would refuse "-h" as an unexpected argument. The
        // walk goes on afterwards, so help and error can both be set.
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            continue;
        }
        std::string value;
        const auto equals = name.find('=');
        // Splits at the first '=', so "--input=a=b" gives the value "a=b". "--store=" counts as an
        // inline value that is empty, and ApplyOption refuses it instead of taking the next
        // argument.
        const bool inlineValue = name.rfind("--", 0) == 0 && equals != std::string::npos;  // --name=value
        if (inlineValue) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name.rfind("--", 0) != 0) {
            parsed.error = "unexpected argument '" + name + "'";
            return parsed;
        }
        if (!IsValueOption(name)) {
            parsed.error = "unknown option " + name;
            return parsed;
        }
        if (!inlineValue) {
            if (k + 1 >= args.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            // Moves k past the value so the loop does not read it as an option. The next argument
            // is taken whatever it starts with, which lets "--level -1" reach the number parser.
            value = args[++k];
        }
        if (!ApplyOption(name, value, parsed.options, parsed.error)) return parsed;
        parsed.given.push_back(name);
    }
    if (parsed.options.services && (parsed.options.failSignIn || parsed.options.failScoreReport)) {
        parsed.error = "--services-fail makes the local game services fail, and --services plays online instead";
        return parsed;
    }
    // Checked after the walk because the limits depend on --headless, which may follow --size.
    // Without --size the default size is not checked.
    if (std::find(parsed.given.begin(), parsed.given.end(), "--size") != parsed.given.end())
        parsed.error = SizeProblem(parsed);
    // Skipped when the size was refused, so that the first message is not overwritten. The result
    // can be ignored, since a refusal shows in parsed.error.
    if (parsed.error.empty() && parsed.headless) ScreenshotsWithinTheRun(parsed.options, parsed.error);
    return parsed;
}

}  // namespace qv
