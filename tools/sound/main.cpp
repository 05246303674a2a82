// Writes the game's sounds: `corv-sound <folder>` puts the fifteen effects (WAV) and the three music loops (MP3,
// encoded by lame) into the folder. tools/sound/generate runs it on assets/sound.
#include "sounds.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// The encoder settings; the same lame reproduces the same bytes from the same master.
static bool encode(const std::string &wav, const std::string &mp3) {
    const char *argv[] = {"lame", "--quiet", "--noreplaygain", "-q",        "2",
                          "-b",   "160",     wav.c_str(),      mp3.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char *const *>(argv), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corv-sound <output folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path out = argv[1];
    std::error_code error;
    fs::create_directories(out, error);

    for (const Clip &clip : make_effects()) {
        if (!write_wav((out / clip.file).string(), clip.buffer)) {
            std::fprintf(stderr, "corv-sound: could not write %s\n", (out / clip.file).c_str());
            return 1;
        }
    }

    std::string scratch_name = (fs::temp_directory_path() / "corv-sound-XXXXXX").string();
    if (!mkdtemp(scratch_name.data())) {
        std::fprintf(stderr, "corv-sound: no scratch folder\n");
        return 1;
    }
    fs::path scratch = scratch_name;
    int status = 0;
    for (const Clip &clip : make_music()) {
        fs::path master = scratch / clip.file;
        fs::path mp3 = out / fs::path(clip.file).replace_extension(".mp3");
        if (!write_wav(master.string(), clip.buffer) || !encode(master.string(), mp3.string())) {
            std::fprintf(stderr, "corv-sound: could not encode %s (is lame installed?)\n", mp3.c_str());
            status = 1;
            break;
        }
    }
    fs::remove_all(scratch, error);
    return status;
}
