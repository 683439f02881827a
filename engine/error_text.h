// The text of a system error number, in the C library's words on the native build: the browser
// build's strerror brings a table of every text there is, for the few a file can give.
#pragma once

#include <string>

namespace qv {

// "No such file or directory" for ENOENT and the like; "error N" for a number without a text here.
std::string ErrorText(int code);

}  // namespace qv
