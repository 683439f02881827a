// A progress bar: redrawn in place on a terminal; otherwise a line at each tenth of the way after
// the start, so that logs stay short and a quick search says nothing.
#pragma once

#include <ostream>
#include <string>

namespace qv::editor {

class ProgressBar {
public:
    // `label` names the value shown ("seed"); `terminal` says whether `out` redraws in place.
    ProgressBar(std::string label, std::ostream& out, bool terminal);
    ~ProgressBar();

    // `value` of the range `first` .. `last`.
    void Show(long value, long first, long last);
    // Ends the bar's line.
    void Done();

    // Whether standard error is a terminal.
    static bool StderrIsTerminal();

private:
    std::string label_;
    std::ostream& out_;
    bool terminal_;
    int lastTenth_ = 0;
    bool drawn_ = false;
};

}  // namespace qv::editor
