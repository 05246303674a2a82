// The unattended modes and the sound card: with CORV_AUDIO set the capture plays its delivery's music and
// effects through the card; without it the benchmark never touches the card.
#include "alsa_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

struct CaptureRun {
    int status = -1;
    std::string err;
    std::vector<int16_t> heard;
};

static CaptureRun unattended(const std::string &mode, bool with_audio) {
    CaptureRun run;
    std::unique_ptr<AlsaFile> device = AlsaFile::start();
    fs::path shots = device->home / "shots";
    fs::path err = device->home / "stderr";

    std::vector<std::string> text;
    for (char **e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("HOME=", 0) && entry.rfind("CORV_", 0) && entry.rfind("PULSE_SERVER=", 0))
            text.push_back(entry);
    }
    text.push_back("HOME=" + device->home.string());
    text.push_back("PULSE_SERVER=unix:/nonexistent");
    text.push_back(mode == "capture" ? "CORV_CAPTURE=" + shots.string() : "CORV_BENCH=5");
    if (with_audio)
        text.push_back("CORV_AUDIO=");
    std::vector<char *> env;
    for (std::string &entry : text)
        env.push_back(entry.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char *argv[] = {CORV_GAME, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, CORV_GAME, &files, nullptr, const_cast<char *const *>(argv), env.data()) == 0)
        ::waitpid(pid, &run.status, 0);
    posix_spawn_file_actions_destroy(&files);
    run.heard = device->finish();
    std::ifstream in(err);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

TEST(CaptureSound, TheCardOpensOnlyWhenAudioIsAsked) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    CaptureRun with = unattended("capture", true);
    ASSERT_TRUE(WIFEXITED(with.status) && WEXITSTATUS(with.status) == 0) << with.err;
    EXPECT_EQ(with.err, "");
    // The card ran for the whole delivery: many seconds of frames reached it.
    EXPECT_GT(with.heard.size() / 2, size_t(AlsaFile::RATE) * 5);
    // And it carried the run's music and shots, not silence.
    const size_t frames = with.heard.size() / 2;
    EXPECT_GT(rms(with.heard, 0, frames), 0.03);
    size_t loud_seconds = 0;
    for (size_t s = 0; s + AlsaFile::RATE <= frames; s += AlsaFile::RATE)
        loud_seconds += rms(with.heard, s, s + AlsaFile::RATE) > 0.02;
    EXPECT_GT(loud_seconds * 2, frames / AlsaFile::RATE) << "most of the capture was silent";

    CaptureRun without = unattended("bench", false);
    ASSERT_TRUE(WIFEXITED(without.status) && WEXITSTATUS(without.status) == 0) << without.err;
    EXPECT_TRUE(without.heard.empty()) << "the benchmark opened the card without CORV_AUDIO";
}
