// The record while another program holds the save folder's lock: no save holds up a frame, the player is
// told once, and the latest record is saved once the folder is free again.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "main/record.hpp"
#include "save_folder.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *BUSY =
    "Could not save record: another program is using the save folder (trying again every second)\n";

// The save folder locked the way another running program locks it: flock belongs to an open file
// description, so a descriptor of our own conflicts with the game's exactly as another process's does.
struct FolderLock {
    int fd = -1;
    explicit FolderLock(const std::filesystem::path &dir) : fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    void release() {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    ~FolderLock() { release(); }
};

Prefs with_best(int32_t best) {
    Prefs prefs = default_prefs();
    prefs.best = best;
    return prefs;
}

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

// A held lock makes a save give up at once: nothing written, nothing said, the old record whole.
TEST(RecordBusy, SaveReturnsAtOnceWhileTheFolderIsHeld) {
    const auto dir = fresh_save_dir("corv-record-busy");
    ASSERT_EQ(save_prefs(with_best(1)), SaveResult::Saved);
    FolderLock lock(dir);
    double slowest = 0.0;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        EXPECT_EQ(save_prefs(with_best(2)), SaveResult::Busy);
        slowest = std::max(slowest, milliseconds_since(start));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_LT(slowest, 5.0) << "a busy save held the frame up";
    EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(1)));
    EXPECT_FALSE(std::filesystem::exists(dir / "record.tmp"));
    lock.release();
    EXPECT_EQ(save_prefs(with_best(2)), SaveResult::Saved);
    EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(2)));
    std::filesystem::remove_all(dir);
}

// Frame after frame at 60 per second with the folder held: the message comes once, the folder is looked
// at once a second, and the first look after the lock is let go saves the latest change.
TEST(RecordBusy, FrameLoopRetriesEverySecondAndTellsOnce) {
    const auto dir = fresh_save_dir("corv-record-retry");
    ASSERT_EQ(save_prefs(with_best(1)), SaveResult::Saved);
    auto lock = std::make_unique<FolderLock>(dir);
    RecordSaver saver;
    double now = 10.0, slowest = 0.0;
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 150; ++frame, now += 1.0 / 60.0) {
        const auto start = Clock::now();
        // a change at the first frame and another while the folder is held
        keep_record(saver, with_best(frame < 90 ? 2 : 3), frame == 0 || frame == 90, now);
        slowest = std::max(slowest, milliseconds_since(start));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), BUSY);
    EXPECT_LT(slowest, 5.0) << "a frame was held up by the busy folder";
    EXPECT_TRUE(saver.pending);
    EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(1)));

    // the lock goes between two looks: nothing happens before the next one is due
    lock.reset();
    const double due = saver.retry_at;
    EXPECT_GT(due, now);
    EXPECT_LE(due, now + BUSY_RETRY_S);
    testing::internal::CaptureStderr();
    keep_record(saver, with_best(3), false, now);
    EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(1)));
    keep_record(saver, with_best(3), false, due);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(saver.pending);
    EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(3)));

    // a later spell of a busy folder is told again, and a change made in it waits for the next look
    lock = std::make_unique<FolderLock>(dir);
    testing::internal::CaptureStderr();
    keep_record(saver, with_best(4), true, due + 5.0);
    lock.reset();
    keep_record(saver, with_best(5), true, due + 5.1);
    keep_record(saver, with_best(6), true, due + 6.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), BUSY);
    EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(6)));
    std::filesystem::remove_all(dir);
}

// Quitting with a change not yet saved waits a little for the folder: a lock let go within the wait still
// gets the record saved; one held past it loses the change, and the player is told.
TEST(RecordBusy, QuitWaitsBrieflyForTheFolder) {
    const auto dir = fresh_save_dir("corv-record-quit");
    ASSERT_EQ(save_prefs(with_best(1)), SaveResult::Saved);
    RecordSaver saver;
    {
        FolderLock lock(dir);
        testing::internal::CaptureStderr();
        keep_record(saver, with_best(2), true, 0.0);
        std::thread letting_go([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            lock.release();
        });
        finish_record(saver, with_best(2));
        letting_go.join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), BUSY);
        EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(2)));
    }
    FolderLock lock(dir);
    saver = RecordSaver{};
    testing::internal::CaptureStderr();
    keep_record(saver, with_best(3), true, 0.0);
    const auto start = Clock::now();
    finish_record(saver, with_best(3));
    const double waited = milliseconds_since(start);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind(BUSY, 0), 0u) << err;
    EXPECT_NE(err.find("Could not save record: another program is still using the save folder"), std::string::npos)
        << err;
    EXPECT_GE(waited, QUIT_WAIT_MS - 5.0);
    EXPECT_LT(waited, QUIT_WAIT_MS + 500.0);
    EXPECT_EQ(read_whole(dir / "record.sav"), format_record(with_best(2)));
    std::filesystem::remove_all(dir);
}
