// The headless runner's input script parser: any bytes either give events in frame order with
// values the game can take, or one line naming the script and the line refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/headless/input_script.h"
#include "fuzz/fuzz_check.h"

namespace {

using qv::InputEvent;
using qv::fuzz::Require;

// Each kind's own values are tested only for events of that kind, while the frame, line and point
// are tested for all of them.
void CheckEvent(const InputEvent& event) {
    Require(event.frame >= 0 && event.line >= 1, "an event has a frame and a line");
    Require(std::isfinite(event.x) && std::isfinite(event.y), "an event's point is finite");
    if (event.kind == InputEvent::Kind::Resize)
        Require(event.i >= 1 && event.j >= 1 && event.i <= 16384 && event.j <= 16384, "a resize is a sensible size");
    if (event.kind == InputEvent::Kind::Wheel)
        Require(std::isfinite(event.steps) && std::fabs(event.steps) <= 1000, "a wheel turn is a sensible number of notches");
    if (event.kind == InputEvent::Kind::Tap) Require(!event.path.empty(), "a tap names an element");
    // The cast would turn a negative key into a huge unsigned number, so one comparison covers
    // both ends of the range.
    if (event.kind == InputEvent::Kind::Key)
        Require(static_cast<std::size_t>(event.key.key) < qv::kKeyCount, "a key is one the game knows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and length, so zero bytes in the input reach the parser instead of ending
    // the text early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = qv::ParseInputScript(text, "fuzz.txt", error);
    if (!script) {
        // Searching backwards from position 0 can match only at the very start, so a message that
        // names the script further on fails.
        Require(error.rfind("fuzz.txt:", 0) == 0, "a refusal names the script");
        Require(error.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    for (std::size_t k = 0; k < script->events.size(); ++k) {
        CheckEvent(script->events[k]);
        // Several events may share a frame: frames 3, 3, 5 pass, while 3, 2 aborts.
        if (k > 0) Require(script->events[k - 1].frame <= script->events[k].frame, "events are in frame order");
    }
    return 0;
}
