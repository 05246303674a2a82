#include "audio/alsa_quiet.hpp"

#include <dlfcn.h>

namespace {

void ignore(const char *, int, const char *, int, const char *, ...) {}

} // namespace

// No sound device means a silent game, not a page of ALSA errors on standard error. raylib's audio loads
// the same libasound at run time, so a handler set on it here is the one its device search meets. The
// library stays loaded for the rest of the run.
void quiet_alsa() {
    using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
    using SetHandler = int (*)(Handler);
    void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignore);
}
