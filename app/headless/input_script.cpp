/*
 * Turns the text of an input file into a list of events sorted by frame, or into one message
 * naming the first bad line. ParseInputScript splits a line into words, reads the frame number,
 * then hands the rest to ReadEvent, or to ReadText when the event is text. Both fill the event in
 * place and return an empty string for success or the reason for a refusal, which the caller
 * prefixes with the file name and line number.
 */
#include "app/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/headless/float_text.h"
#include "content/json_text.h"

namespace qv {
namespace {

// std::from_chars skips no leading blanks and takes no '+', and the ptr == end test refuses
// leftovers, so "12a" and "1.5" are no whole numbers.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, float& out) { return ParseFloatText(text, out); }

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    // Without a '#', find gives npos and substr keeps the whole line. The cut is made before
    // splitting, so a '#' inside a word ends the line there too.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A word of the file as a refusal shows it: a long one is cut (at a character's start), so that
// a refusal stays one short line whatever the file holds.
std::string Shown(const std::string& word) {
    constexpr size_t kLongest = 40;
    if (word.size() <= kLongest) return "'" + word + "'";
    // Steps back over UTF-8 continuation bytes (10xxxxxx). If a three-byte character starts at
    // byte 39, byte 40 is a continuation, so the cut moves to 39 and the character is left out
    // whole.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return "'" + word.substr(0, cut) + "...' (" + std::to_string(word.size()) + " bytes)";
}

// A key's name, with "shift+" before it for the key pressed with Shift held.
bool ReadKey(std::string name, KeyPress& press) {
    constexpr std::string_view kShift = "shift+";
    // rfind from position 0 can match at the start alone, so this is a prefix test; "shift+z" sets
    // shift and leaves "z" to look up.
    press.shift = name.rfind(kShift, 0) == 0;
    if (press.shift) name.erase(0, kShift.size());
    const std::optional<Key> key = KeyNamed(name);
    if (key) press.key = *key;
    return key.has_value();
}

std::string KeyNames() {
    std::string names;
    for (std::string_view name : EnumNames<Key>::names) names += std::string(names.empty() ? "" : ", ") + std::string(name);
    return names + ", each also as shift+NAME";
}

constexpr std::size_t kLongestText = 1000;  // bytes of one text event

// `text "STRING"`: a JSON string, so that any text (spaces, a '#', any character) can be typed;
// only a comment may follow it. Read from the line itself, as the words lose spaces and '#'.
std::string ReadText(const std::string& line, InputEvent& event) {
    constexpr std::string_view kUsage = "text takes one JSON string, such as text \"Ann\"";
    // The word before is a frame number already parsed as digits, so the first "text" in the line
    // is the event's name. Were it missing, named + 4 would wrap round to 3, and the npos test
    // below still refuses the line.
    const std::size_t named = line.find("text");
    const std::size_t open = line.find_first_not_of(" \t\r", named + 4);
    if (named == std::string::npos || open == std::string::npos || line[open] != '"') return std::string(kUsage);
    // Finds the closing quote. A backslash skips the character after it, so an escaped quote does
    // not end the string; a backslash at the line's end can carry close past the size, hence the
    // >= test.
    std::size_t close = open + 1;
    while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
    if (close >= line.size()) return std::string(kUsage);
    const std::size_t after = line.find_first_not_of(" \t\r", close + 1);
    if (after != std::string::npos && line[after] != '#') return std::string(kUsage);
    // The slice includes both quotes, so the JSON parser decodes the escapes and refuses malformed
    // ones.
    const JsonParse parsed = ParseJson(line.substr(open, close + 1 - open));
    if (parsed.error || !parsed.value.is_string()) return std::string(kUsage);
    event.text = parsed.value.get<std::string>();
    // Measured in bytes after decoding, so an escape counts as the bytes it becomes.
    if (event.text.empty() || event.text.size() > kLongestText)
        return "text takes 1 to " + std::to_string(kLongestText) + " bytes of text";
    event.kind = InputEvent::Kind::Text;
    return "";
}

// Fills `event` from the words after the frame number, or says what is wrong.
std::string ReadEvent(const std::vector<std::string>& w, InputEvent& event) {
    using Kind = InputEvent::Kind;
    const std::string& name = w[1];
    // The caller has made sure of two words, so this cannot wrap below zero. "5 touch 10 20" has
    // four words, hence two arguments.
    const size_t args = w.size() - 2;
    auto point = [&](Kind kind) -> std::string {
        if (args != 2) return name + " takes X Y";
        // The finite test is needed because strtof reads "inf" and "nan" as numbers.
        if (!ParseNumber(w[2], event.x) || !ParseNumber(w[3], event.y) || !std::isfinite(event.x) ||
            !std::isfinite(event.y))
            return name + ": X and Y must be numbers";
        event.kind = kind;
        return "";
    };
    auto bare = [&](Kind kind) -> std::string {
        if (args != 0) return name + " takes no arguments";
        event.kind = kind;
        return "";
    };
    if (name == "touch") return point(Kind::Touch);
    if (name == "mouse-down") return point(Kind::MouseDown);
    if (name == "release") return bare(Kind::Release);
    if (name == "mouse-up") return bare(Kind::MouseUp);
    if (name == "key") {
        if (args != 1) return "key takes one key name, such as escape or shift+z";
        if (!ReadKey(w[2], event.key)) return "unknown key " + Shown(w[2]) + "; the keys: " + KeyNames();
        event.kind = Kind::Key;
        return "";
    }
    if (name == "focus") {
        if (args != 1 || (w[2] != "on" && w[2] != "off")) return "focus takes on or off";
        event.kind = w[2] == "on" ? Kind::FocusOn : Kind::FocusOff;
        return "";
    }
    if (name == "cell") {
        if (args != 2 || !ParseNumber(w[2], event.i) || !ParseNumber(w[3], event.j)) return "cell takes two whole numbers I J";
        event.kind = Kind::Cell;
        return "";
    }
    if (name == "tap") {
        if (args != 1) return "tap takes the path of a UI element, such as Canvas/MenuButton";
        event.path = w[2];
        event.kind = Kind::Tap;
        return "";
    }
    if (name == "wheel") {
        // The argument count is tested first, as w[2] exists only when there is an argument.
        if (args != 1 || !ParseNumber(w[2], event.steps) || !std::isfinite(event.steps) || std::fabs(event.steps) > 1000)
            return "wheel takes a number of notches from -1000 to 1000, positive away from the player";
        event.kind = Kind::Wheel;
        return "";
    }
    if (name == "resize") {
        if (args != 2 || !ParseNumber(w[2], event.i) || !ParseNumber(w[3], event.j) || event.i < 1 || event.j < 1 ||
            event.i > 16384 || event.j > 16384)
            return "resize takes a pixel size W H, each from 1 to 16384";
        event.kind = Kind::Resize;
        return "";
    }
    return "unknown event " + Shown(name);
}

}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& name, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        const auto w = Words(line);
        if (w.empty()) continue;
        auto refuse = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        InputEvent event;
        event.line = lineNumber;
        if (!ParseNumber(w[0], event.frame) || event.frame < 0)
            return refuse("expected a frame number (0 or more) first, got " + Shown(w[0]));
        if (w.size() < 2) return refuse("missing event after the frame number");
        // ReadText gets the raw line because w has already lost repeated spaces and anything from
        // a '#' on.
        const std::string why = w[1] == "text" ? ReadText(line, event) : ReadEvent(w, event);
        if (!why.empty()) return refuse(why);
        script.events.push_back(event);
    }
    // The runner walks the events once, front to back, so they must be in frame order. The sort is
    // stable to keep file order within a frame: frames 5, 2, 5 become 2, then the two 5s as
    // written.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace qv
