/*
 * Sorts command-line arguments into options and positional ones, and turns their texts into
 * numbers, cells, points, sizes, ranges and switches. The constructor does all the sorting; Next
 * and Rest then consume the positional arguments in order, and Done, called after them, refuses
 * what is left over. The parsers share a few strict helpers that return nothing on bad text, and
 * their callers turn that into a UsageError naming the value at fault.
 */
#include "tools/level_editor/command_line.h"

#include <charconv>
#include <cmath>

#include "content/messages.h"

namespace qv::editor {

namespace {

// The text split at `separator`; "" gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each round cuts one part and moves start past the separator, so "a,,b" gives "a", "" and
    // "b". The text after the last separator is added below the loop.
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The whole text has to be consumed: "12" is a number, but "12x", " 12" and "+12" are not, because
// from_chars skips no spaces and takes no plus sign.
std::optional<long long> Whole(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<float> Decimal(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which is why the value must be checked for being
    // finite.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Anything but exactly two parts leaves a and b empty and ends in the same error as a bad number.
// The bounds of a million either way keep the casts to int from losing digits.
std::pair<int, int> Pair(const std::string& text, char separator, const std::string& what, const char* form) {
    const auto parts = Split(text, separator);
    const auto a = parts.size() == 2 ? Whole(parts[0]) : std::nullopt;
    const auto b = parts.size() == 2 ? Whole(parts[1]) : std::nullopt;
    if (!a || !b || *a < -1'000'000 || *a > 1'000'000 || *b < -1'000'000 || *b > 1'000'000)
        throw UsageError(what + " must be written " + form + ", not " + Quote(text));
    return {static_cast<int>(*a), static_cast<int>(*b)};
}

// A lone "--" and a negative number such as "-1" count as positional arguments.
bool IsOption(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& options) {
    std::vector<std::string_view> known;
    for (const OptionSpec& o : options) known.push_back(o.name);
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!IsOption(arg)) {
            positional_.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without an equals sign the position is npos, and substr then takes the whole argument as
        // the name.
        const std::string name = arg.substr(0, equals);
        const OptionSpec* found = nullptr;
        for (const OptionSpec& o : options)
            if (o.name == name) found = &o;
        if (!found) throw UsageError("unknown option " + name + DidYouMean(name, known));
        if (!found->takesValue) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
            flags_[name] = true;
        } else if (equals != std::string::npos) {
            // Only the first equals sign splits, so "--a=b=c" gives the value "b=c", and "--a="
            // gives an empty one. When an option is repeated, the last value wins.
            values_[name] = arg.substr(equals + 1);
        } else if (k + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with "--"; the increment keeps the loop from reading it again.
            values_[name] = args[++k];
        } else {
            throw UsageError(name + " needs a value");
        }
    }
}

std::string Arguments::Next(const char* what) {
    if (next_ >= positional_.size()) throw UsageError(std::string("missing ") + what);
    return positional_[next_++];
}

// At least one argument must remain. Moving next_ to the end lets Done pass afterwards.
std::vector<std::string> Arguments::Rest(const char* what) {
    if (next_ >= positional_.size()) throw UsageError(std::string("missing ") + what);
    std::vector<std::string> rest(positional_.begin() + static_cast<std::ptrdiff_t>(next_), positional_.end());
    next_ = positional_.size();
    return rest;
}

std::optional<std::string> Arguments::Option(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Arguments::Done() const {
    if (next_ < positional_.size()) throw UsageError("unexpected argument " + Quote(positional_[next_]));
}

// Both bounds are inclusive. The comparison is made on the long long, before the cast, so a number
// too large for int is refused rather than cut down.
int ParseInt(const std::string& text, const std::string& what, int min, int max) {
    const auto value = Whole(text);
    if (!value) throw UsageError(what + " must be a whole number, not " + Quote(text));
    if (*value < min || *value > max)
        throw UsageError(what + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                         text);
    return static_cast<int>(*value);
}

Cell ParseCell(const std::string& text, const std::string& what) {
    const auto [i, j] = Pair(text, ',', what, "I,J (column, row)");
    return {i, j};
}

std::vector<Cell> ParseCells(const std::string& text, const std::string& what) {
    std::vector<Cell> cells;
    // Splitting "" would give one empty part, which ParseCell refuses, so an empty text is handled
    // here as a list of no cells. "1,2;3,4" gives two cells.
    if (text.empty()) return cells;
    for (const std::string& part : Split(text, ';')) cells.push_back(ParseCell(part, what));
    return cells;
}

Vec2 ParsePoint(const std::string& text, const std::string& what) {
    const auto parts = Split(text, ',');
    const auto x = parts.size() == 2 ? Decimal(parts[0]) : std::nullopt;
    const auto y = parts.size() == 2 ? Decimal(parts[1]) : std::nullopt;
    if (!x || !y) throw UsageError(what + " must be written X,Y (screen pixels from the top-left), not " + Quote(text));
    return {*x, *y};
}

// "640x480" gives {640, 480}; the separator is a lower-case x only.
std::pair<int, int> ParseSize(const std::string& text, const std::string& what) {
    const auto size = Pair(text, 'x', what, "WxH");
    if (size.first < 1 || size.second < 1 || size.first > 8192 || size.second > 8192)
        throw UsageError(what + " must be from 1x1 to 8192x8192, not " + text);
    return size;
}

std::pair<int, int> ParseRange(const std::string& text, const std::string& what) {
    // Without a dash the text is a single number that serves as both ends: "5" gives {5, 5} and
    // "3-7" gives {3, 7}. A text like "-5" splits into "" and "5", so Pair refuses it.
    if (text.find('-') == std::string::npos) {
        const int n = ParseInt(text, what, 0, 1000);
        return {n, n};
    }
    const auto range = Pair(text, '-', what, "MIN-MAX or N");
    if (range.first < 0 || range.second < range.first)
        throw UsageError(what + " must run from a number up to a larger one, not " + text);
    return range;
}

bool ParseSwitch(const std::string& text, const std::string& what) {
    if (text == "on") return true;
    if (text == "off") return false;
    throw UsageError(what + " must be on or off, not " + Quote(text));
}

}  // namespace qv::editor
