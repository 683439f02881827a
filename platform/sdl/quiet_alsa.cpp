#include "platform/sdl/quiet_alsa.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace qv {

#if defined(__linux__)
namespace {

// ALSA's error handler: the file, line and function of the complaint, an error number and a
// printf format with its arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaMessages() {
    // The same library SDL loads for its ALSA driver; kept loaded so that the handler stays set.
    static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(DropAlsaMessage);
}
#else
void QuietAlsaMessages() {}
#endif

}  // namespace qv
