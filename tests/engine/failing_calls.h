// File system calls that fail on demand, to see what a failed write leaves behind: a disk that
// fills up, an fsync that meets an I/O error, a rename refused. This test program defines its own
// write, fsync, close and rename, which come before the C library's when the game's calls are
// bound; each passes the call on unless a FailingCall is armed for it and the file is in the
// armed folder, so every other test, and every other file, sees the real calls.
#pragma once

#include <filesystem>

namespace qv::test {

enum class FileCall { Write, Fsync, Close, Rename };

const char* FileCallName(FileCall call);

// While alive, every `call` on a file in `folder` fails with `error`. A failed close still closes,
// as the kernel does; a failed write writes nothing. One at a time.
class FailingCall {
public:
    FailingCall(FileCall call, const std::filesystem::path& folder, int error);
    ~FailingCall();
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

    // How many calls it has failed: none means the code under test never made the call.
    int failures() const;
};

}  // namespace qv::test
