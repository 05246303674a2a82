/*
 * Checks what is settled around the game's main loop: the benchmark and capture settings read from
 * the environment, the split of a frame's time into steps, and the working directory. The tests
 * change the process's own variables and directory without a guard, so each one that does so has
 * to undo it before it ends.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "main/environment.hpp"
#include "main/steps.hpp"

TEST(Bench, ParsesCount) {
    struct Case {
        const char *value;
        std::optional<uint64_t> want;
    };
    // An empty result differs from a count of 0. 18446744073709551615 is the largest 64-bit value;
    // one more gives no count instead of wrapping to 0.
    for (auto [value, want] :
         {Case{"0", 0}, Case{"+300", 300}, Case{"600", 600}, Case{"", {}}, Case{"+", {}}, Case{"-5", {}},
          Case{"12a", {}}, Case{" 12", {}}, Case{"++1", {}}, Case{"18446744073709551615", UINT64_MAX},
          Case{"18446744073709551616", {}}, Case{"99999999999999999999999", {}}})
        EXPECT_EQ(parse_count(value), want) << '"' << value << '"';
}

TEST(Bench, CaptureWinsAndZeroIsNotUnattended) {
    Environment env;
    env.bench = 0;
    EXPECT_FALSE(env.unattended());
    env.bench = 300;
    EXPECT_TRUE(env.unattended());
    // With the count gone, capture alone has to make the run unattended.
    env.bench.reset();
    env.capture = "out";
    EXPECT_TRUE(env.unattended());
}

// A benchmark whose frame times could not all be kept stops with a message before the window opens,
// instead of running out of memory or wrapping its frame count; capture still wins over it. A count
// past 64 bits is no count at all, so the game starts as usual.
TEST(Bench, CountTooLargeToKeepStopsAtOnce) {
    unsetenv("CORV_CAPTURE");
    for (const char *count : {"18446744073709551615", "1000000000000", "67108865"}) {
        // EXPECT_DEATH runs its statement in a child process, which gets this variable from the
        // parent; 67108865 is one past the limit.
        setenv("CORV_BENCH", count, 1);
        EXPECT_DEATH(read_environment(), "CORV_BENCH=[0-9]+: the benchmark keeps the times of at most 67108864 frames")
            << count;
    }
    setenv("CORV_BENCH", "67108864", 1);
    EXPECT_EQ(read_environment().bench, BENCH_LIMIT);
    setenv("CORV_BENCH", "18446744073709551616", 1);
    EXPECT_FALSE(read_environment().unattended());
    // The count that ended the program above is harmless once a capture folder is named.
    setenv("CORV_BENCH", "18446744073709551615", 1);
    setenv("CORV_CAPTURE", "out", 1);
    EXPECT_EQ(read_environment().capture, "out");
    unsetenv("CORV_CAPTURE");
    unsetenv("CORV_BENCH");
}

// An empty CORV_CAPTURE names no folder: the game starts as usual (or benchmarks, when asked to).
TEST(Bench, EmptyCaptureCountsAsUnset) {
    setenv("CORV_CAPTURE", "", 1);
    unsetenv("CORV_BENCH");
    EXPECT_FALSE(read_environment().capture);
    EXPECT_FALSE(read_environment().unattended());
    setenv("CORV_BENCH", "300", 1);
    EXPECT_EQ(read_environment().bench, 300u);
    EXPECT_TRUE(read_environment().unattended());
    setenv("CORV_CAPTURE", "out", 1);
    EXPECT_EQ(read_environment().capture, "out");
    unsetenv("CORV_CAPTURE");
    unsetenv("CORV_BENCH");
}

TEST(Steps, SplitsTheFrameTime) {
    struct Case {
        double raw;
        int count;
        float length;
    };
    // A step may last at most 1.045/60, about 0.01742 s. So 0.09 s needs six steps of 0.015, as
    // five would last 0.018 each. 0.2 s gives the same plan, so time beyond 0.09 is dropped; tiny
    // or negative times become one step of 0.001.
    for (auto [raw, count, length] : {Case{0.2, 6, 0.015f}, Case{1.0 / 60.0, 1, 1.0f / 60.0f}, Case{0.0005, 1, 0.001f},
                                      Case{0.09, 6, 0.015f}, Case{0.03, 2, 0.015f}, Case{-1.0, 1, 0.001f}}) {
        const StepPlan plan = plan_steps(raw);
        EXPECT_EQ(plan.count, count) << raw;
        EXPECT_NEAR(plan.length, length, 1e-6) << raw;
        EXPECT_LE(plan.length, 1.045f / 60.0f + 1e-6f) << raw;
    }
}

// Two names are cut from the end; a path with fewer than two gives nothing.
TEST(WorkingDirectory, Grandparent) {
    EXPECT_EQ(grandparent("/x/y/bin/prog"), "/x/y");
    EXPECT_EQ(grandparent("/opt/app/bin/program"), "/opt/app");
    EXPECT_EQ(grandparent("/bin/prog"), "/");
    EXPECT_EQ(grandparent("/prog"), std::nullopt);
    EXPECT_EQ(grandparent("prog"), std::nullopt);
}

TEST(WorkingDirectory, StaysWhereAssetsAre) {
    const auto before = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / ("corv-workdir-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "assets");
    setenv("QUENDLE_APP_DIR", dir.c_str(), 1);
    settle_working_directory();
    // current_path returns a resolved path, while the temporary folder may be reached through a
    // link, hence canonical.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir));
    unsetenv("QUENDLE_APP_DIR");
    // Goes back before the folder is deleted, or later tests would run in a directory that no
    // longer exists.
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
}
