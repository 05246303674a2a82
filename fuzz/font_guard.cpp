// Whole font faces through the guard: any bytes at all are read in a child process, never in this one.
// This process must come back with a sound atlas or a refusal, and with no child and no descriptor left
// behind, whatever the child did with the face.
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>

#include "atlas_check.hpp"
#include "byte_kernel.hpp"
#include "descriptors.hpp"
#include "font_codepoints.hpp"

namespace {

// The reading child is a copy of this process, the fuzzer's crash handlers and all. There they are put
// back to the defaults, so that a face that crashes raylib kills the child by its signal, as it would in
// the game, instead of being written out as a crash of the fuzzer's own.
void plain_child() {
    for (int signal_number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGALRM})
        signal(signal_number, SIG_DFL);
    __sanitizer_set_death_callback(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    pthread_atfork(nullptr, nullptr, plain_child);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::vector<int> asked = font_codepoints();
    const size_t before = open_descriptors();
    FaceReading reading = start_reading({FaceJob{std::span<const unsigned char>(data, size), asked, 32}});
    check_atlas(next_face(reading), asked);
    end_reading(reading);
    int status = 0;
    if (waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD)
        fault("a reading child left behind");
    if (open_descriptors() != before)
        fault("a descriptor left open by the font guard");
    return 0;
}
