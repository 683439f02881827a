#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "engine/error_text.h"

namespace qv {
namespace {

// Word for word the C library's texts, so that a message reads the same as the system's own.
TEST(ErrorText, TheSystemsWordsForWhatAFileCanMeet) {
    for (int code : {EPERM, ENOENT, EIO, ENOMEM, EACCES, EBUSY, EEXIST, EXDEV, ENOTDIR, EISDIR, EINVAL, ENFILE, EMFILE,
                     EFBIG, ENOSPC, EROFS, EMLINK, ENAMETOOLONG, ENOTEMPTY, ELOOP, EDQUOT})
        EXPECT_EQ(ErrorText(code), std::strerror(code)) << code;
}

TEST(ErrorText, ANumberForTheRest) {
    EXPECT_EQ(ErrorText(0), "error 0");
    EXPECT_EQ(ErrorText(EPIPE), "error " + std::to_string(EPIPE));
    EXPECT_EQ(ErrorText(-3), "error -3");
    EXPECT_EQ(ErrorText(100000), "error 100000");
}

}  // namespace
}  // namespace qv
