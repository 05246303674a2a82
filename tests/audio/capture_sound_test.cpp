// The unattended modes and the sound card: with CORV_AUDIO set the capture plays its delivery's music and
// effects through the card; without it the benchmark never touches the card.
#include "alsa_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

struct CaptureRun {
    int status = -1;
    std::string err;
    std::vector<int16_t> heard;
};

// `damage`, when given, changes a copy of the assets in the folder the game runs in. A game that has not ended
// after `limit_s` seconds is killed.
static CaptureRun unattended(const std::string &mode, bool with_audio,
                             const std::function<void(const fs::path &)> &damage = {}, int limit_s = 600) {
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
    if (damage) {
        fs::path app = device->home / "app";
        fs::create_directories(app);
        fs::copy(fs::path(CORV_SOURCE_DIR) / "assets", app / "assets", fs::copy_options::recursive);
        damage(app / "assets");
        text.push_back("QUENDLE_APP_DIR=" + app.string());
    }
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
    if (posix_spawn(&pid, CORV_GAME, &files, nullptr, const_cast<char *const *>(argv), env.data()) == 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
        while (::waitpid(pid, &run.status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &run.status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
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

// A damaged card: a track cut a few hundred bytes in (its header still promises the whole track), a track cut
// part-way, a track that is a link to /dev/zero, an effect and the title picture that are FIFOs. The capture
// starts at once, plays its whole delivery with the effects and the music that is left, and says only which
// files it could not use.
TEST(CaptureSound, DamagedAssetsNeitherHangNorStopTheDelivery) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    auto damage = [](const fs::path &assets) {
        fs::resize_file(assets / "sound/home.mp3", 800);
        fs::resize_file(assets / "sound/run.mp3", 40000);
        fs::remove(assets / "sound/boss.mp3");
        fs::create_symlink("/dev/zero", assets / "sound/boss.mp3");
        for (const char *name : {"sound/tap.wav", "title.png"}) {
            fs::remove(assets / name);
            ::mkfifo((assets / name).c_str(), 0600);
        }
    };
    CaptureRun run = unattended("capture", true, damage, 240);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << (WIFSIGNALED(run.status) ? "hung or crashed\n" : "") << run.err;
    std::istringstream lines(run.err);
    std::vector<std::string> said;
    for (std::string line; std::getline(lines, line);)
        said.push_back(line);
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, (std::vector<std::string>{
                        "WARNING: FILEIO: [assets/sound/boss.mp3] Failed to open file",
                        "WARNING: FILEIO: [assets/sound/tap.wav] Failed to open file",
                        "WARNING: FILEIO: [assets/title.png] Failed to open file",
                        "WARNING: STREAM: Music data could not be decoded, the music stream stops",
                        "WARNING: STREAM: Music data could not be decoded, the music stream stops",
                    }));
    // The effects sound on through the delivery.
    EXPECT_GT(run.heard.size() / 2, size_t(AlsaFile::RATE) * 5);
    EXPECT_GT(rms(run.heard, 0, run.heard.size() / 2), 0.005);
}
