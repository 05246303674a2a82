// The game itself on a display, heard through the paced ALSA card: music on Home, music and effects on a route,
// silence on the Pause screen, the route's music back after it, and the shots with the music switched off.
#include "alsa_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

static void wait_seconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Holds a key long enough for a frame at 60 per second to see it.
static void press(const char *key) {
    std::string command = std::string("xdotool keydown ") + key + " sleep 0.12 keyup " + key;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(GameSound, MusicAndEffectsThroughAPlayedRoute) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    std::unique_ptr<AlsaFile> device = AlsaFile::start();
    fs::path save = device->home / "save";

    std::vector<std::string> env_text;
    for (char **e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("HOME=", 0) && entry.rfind("QUENDLE_", 0) && entry.rfind("CORV_", 0) &&
            entry.rfind("PULSE_SERVER=", 0))
            env_text.push_back(entry);
    }
    env_text.push_back("HOME=" + device->home.string());
    env_text.push_back("QUENDLE_SAVE_DIR=" + save.string());
    env_text.push_back("PULSE_SERVER=unix:/nonexistent");
    std::vector<char *> env;
    for (std::string &entry : env_text)
        env.push_back(entry.data());
    env.push_back(nullptr);

    const char *argv[] = {CORV_GAME, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, CORV_GAME, nullptr, nullptr, const_cast<char *const *>(argv), env.data()), 0);

    std::string window = "timeout 30 xdotool search --sync --name 'Corvane Relay' windowfocus --sync";
    bool found = std::system(window.c_str()) == 0;
    std::vector<size_t> marks;
    if (found) {
        wait_seconds(1.0); // the first frames load nothing more, but the card takes a moment to fill
        marks.push_back(device->frames());
        wait_seconds(2.5); // Home
        marks.push_back(device->frames());
        press("Return"); // deliver: the first route starts
        wait_seconds(0.5);
        press("space"); // a shot
        wait_seconds(2.0);
        marks.push_back(device->frames());
        press("p"); // Pause
        wait_seconds(2.5);
        marks.push_back(device->frames());
        press("p"); // and back
        wait_seconds(2.5);
        marks.push_back(device->frames());
        // Music off from the Pause menu, then a burst of fire: only the effects are left to hear.
        press("p");
        press("Down");
        press("Return");
        press("p");
        ASSERT_EQ(std::system("xdotool keydown space sleep 2.5 keyup space"), 0);
        marks.push_back(device->frames());
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::vector<int16_t> heard = device->finish();
    ASSERT_TRUE(found) << "no window named Corvane Relay";

    const size_t settle = AlsaFile::RATE * 6 / 10;
    auto level = [&](int phase) { return rms(heard, marks[phase] + settle, marks[phase + 1]); };
    EXPECT_GT(level(0), 0.02) << "no music on Home";
    EXPECT_GT(level(1), 0.02) << "no music on the route";
    EXPECT_LT(level(2), 0.001) << "sound on the Pause screen";
    EXPECT_GT(level(3), 0.02) << "no music after Pause";
    EXPECT_GT(level(4), 0.005) << "no shots heard with the music off";
}
