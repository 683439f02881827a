/*
 * Shows how far a value has come through a range, as a bar or as sparse log lines. The destructor
 * ends an open bar line, so later output starts on a fresh one even after an exception unwinds.
 */
#include "tools/level_editor/progress_bar.h"

#include <unistd.h>

#include <algorithm>

namespace qv::editor {

namespace {
constexpr int kWidth = 30;
}

ProgressBar::ProgressBar(std::string label, std::ostream& out, bool terminal)
    : label_(std::move(label)), out_(out), terminal_(terminal) {}

ProgressBar::~ProgressBar() { Done(); }

bool ProgressBar::StderrIsTerminal() { return ::isatty(STDERR_FILENO) != 0; }

void ProgressBar::Show(long value, long first, long last) {
    // A range of one value counts as complete.
    const double share = last > first ? static_cast<double>(value - first) / static_cast<double>(last - first) : 1.0;
    const double clamped = std::clamp(share, 0.0, 1.0);
    const int percent = static_cast<int>(clamped * 100);
    if (!terminal_) {
        const int tenth = percent / 10;
        // A jump from 5% to 37% prints one line, marked 30%.
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
        out_ << label_ << " " << value << " (" << tenth * 10 << "%)\n";
        return;
    }
    const auto filled = static_cast<std::size_t>(clamped * kWidth);
    out_ << "\r[" << std::string(filled, '#') << std::string(static_cast<std::size_t>(kWidth) - filled, '.') << "] "
         << percent << "% " << label_ << " " << value << std::flush;
    drawn_ = true;
}

void ProgressBar::Done() {
    if (terminal_ && drawn_) out_ << "\n";
    // Makes a second call harmless, such as the destructor's after an explicit one.
    drawn_ = false;
}

}  // namespace qv::editor
