// The record under processes that die in the middle of a save, and under two or more copies of the
// game saving at the same time: every look at "record.sav" finds a whole record.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "main/record.hpp"
#include "save_folder.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Records of different lengths, so that a mix of two of them shows.
Prefs numbered(int32_t best) {
    Prefs prefs;
    prefs.best = best;
    prefs.chinese = best % 2 == 0;
    prefs.music = best % 3 == 0;
    prefs.sound = true;
    prefs.motion = best % 5 != 0;
    return prefs;
}

// The file's bytes as one read sees them; a missing file reads as "(missing)".
std::string sample(const std::filesystem::path &path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(missing)";
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

// A child that saves `records` in turn, over and over, until it is killed.
pid_t keep_saving(std::initializer_list<Prefs> records) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // a test that dies takes its savers with it
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
        for (;;)
            for (const Prefs &prefs : records)
                save_prefs(prefs);
    }
    return pid;
}

void kill_and_reap(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// The names in the save folder that a killed save may leave: "record.tmp" and the spares beside it.
int leftovers_in(const std::filesystem::path &dir) {
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        count += name == "record.tmp" ? !entry.is_directory() : name.starts_with("record.tmp.");
    }
    return count;
}

// SIGKILL at random moments of saves into `dir`: the record is then the old one or the new one, never torn
// or empty, and what a kill leaves behind (or a stale whole record planted in "record.tmp") neither shows
// in a later load nor stops a later save, which clears it.
void kill_savers(const std::filesystem::path &dir, bool plant) {
    const auto record = dir / "record.sav";
    const auto temporary = dir / "record.tmp";

    int32_t current = 1;
    ASSERT_EQ(save_prefs(numbered(current)), SaveResult::Saved);
    // one save's length sets the range of the kill moments
    const auto begin = Clock::now();
    for (int i = 0; i < 10; ++i)
        save_prefs(numbered(current));
    const auto save_time = (Clock::now() - begin) / 10;
    const auto range =
        std::chrono::duration_cast<std::chrono::microseconds>(save_time * 2) + std::chrono::microseconds(300);

    std::mt19937 random(1219);
    std::uniform_int_distribution<long> moment(0, range.count());
    // 200 kills, or as many as a slow disk allows in four seconds
    constexpr int KILLS = 200;
    const auto end = Clock::now() + std::chrono::seconds(4);
    int kills = 0, advanced = 0, leftovers = 0;
    for (int i = 0; i < KILLS && Clock::now() < end; ++i, ++kills) {
        if (plant && i % 7 == 3)
            std::ofstream(temporary) << format_record(numbered(424242));
        const int32_t next = current + 1;
        const pid_t pid = keep_saving({numbered(next)});
        ASSERT_GE(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill_and_reap(pid);

        const std::string text = sample(record);
        ASSERT_TRUE(text == format_record(numbered(current)) || text == format_record(numbered(next)))
            << "kill " << i << " left '" << text << "'";
        const Prefs loaded = load_prefs();
        ASSERT_EQ(format_record(loaded), text) << "kill " << i;
        if (loaded.best == next) {
            current = next;
            ++advanced;
        }
        leftovers += leftovers_in(dir) > 0;
    }
    std::printf("%d kills over %lld us: %d after the new record, %d left a temporary file\n", kills,
                static_cast<long long>(range.count()), advanced, leftovers);
    EXPECT_GT(advanced, 0) << "no save got through after a kill";

    ASSERT_EQ(save_prefs(numbered(99)), SaveResult::Saved);
    EXPECT_EQ(sample(record), format_record(numbered(99)));
    EXPECT_EQ(leftovers_in(dir), 0);
}

} // namespace

TEST(RecordCrash, KilledSaverLeavesTheOldOrTheNewRecord) {
    const auto dir = fresh_save_dir("corv-record-crash");
    kill_savers(dir, true);
    std::filesystem::remove_all(dir);
}

// The same when "record.tmp" is a folder of the player's and every save goes through a spare name: the
// spares that kills leave are the game's own and go, and the folder keeps what it holds.
TEST(RecordCrash, KilledSaverThroughASpareName) {
    const auto dir = fresh_save_dir("corv-record-crash-spare");
    std::filesystem::create_directories(dir / "record.tmp");
    std::ofstream(dir / "record.tmp" / "notes.txt") << "the player's";
    kill_savers(dir, false);
    EXPECT_EQ(sample(dir / "record.tmp" / "notes.txt"), "the player's");
    std::filesystem::remove_all(dir);
}

// Three copies of the game saving records of different lengths as fast as they can, and a reader
// that looks at the record all the while: every sample is one of the whole records.
TEST(RecordCrash, ConcurrentSaversNeverTearTheRecord) {
    const auto dir = fresh_save_dir("corv-record-concurrent");
    const auto record = dir / "record.sav";
    ASSERT_EQ(save_prefs(numbered(1)), SaveResult::Saved);
    std::set<std::string> whole{format_record(numbered(1))};
    std::vector<pid_t> savers;
    for (int32_t k = 2; k <= 4; ++k) {
        const Prefs a = numbered(k), b = numbered(k * 1111111);
        whole.insert(format_record(a));
        whole.insert(format_record(b));
        if (const pid_t pid = keep_saving({a, b}); pid > 0)
            savers.push_back(pid);
    }
    ASSERT_EQ(savers.size(), 3u);
    int samples = 0, torn = 0;
    std::string first_torn;
    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < end) {
        const std::string text = sample(record);
        ++samples;
        if (!whole.count(text)) {
            if (torn++ == 0)
                first_torn = text;
        }
    }
    for (const pid_t pid : savers)
        kill_and_reap(pid);
    std::printf("%d samples, %d torn\n", samples, torn);
    EXPECT_EQ(torn, 0) << "of " << samples << " samples, first '" << first_torn << "'";
    EXPECT_TRUE(whole.count(sample(record)));
    std::filesystem::remove_all(dir);
}
