/*
 * Checks how the record's text turns into settings and back, which folder it is kept in, and what
 * saving and loading do when something odd stands in the way. The code under test learns its
 * folder from the environment, so the tests that touch the disk set QUENDLE_SAVE_DIR or HOME
 * first, then call save_prefs or load_prefs, and then look at the returned values and the files
 * left behind. Variables are process-wide state shared by the tests, so they are set through
 * guards that put the old value back.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "main/record.hpp"
#include "save_folder.hpp"

namespace {

// Holds one environment variable at a value, or unset when the value is null, until the end of the
// scope. The old value is optional so that a variable that was unset is unset again, not left as
// an empty string. Guards on the same variable have to end in reverse order, as nested scopes do.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(const char *n, const char *value) : name(n) {
        // Copied before the variable is changed, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char *v = std::getenv(n))
            old = v;
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~ScopedEnv() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

} // namespace

// With the language unset the defaults are 0, false, true, true, true, so the rows tell two
// outcomes apart. A bad number costs only itself: "x9 true true true true" gives best 0 but still
// chinese true. A wrong count of fields or a byte that is not UTF-8 drops the whole record: "500
// true" gives best 0 and chinese false.
TEST(Record, ParsesFiveFields) {
    ScopedEnv lang("QUENDLE_LANG", nullptr);
    struct Case {
        const char *text;
        int best;
        bool chinese, music, sound, motion;
    };
    // 2147483648 is one past the largest 32-bit int and gives 0 instead of wrapping. Runs of
    // blanks part the fields, and so do U+3000, U+00A0 and U+2028; the word yes reads as false.
    for (auto c : {
             Case{" \t42 true\n false\r\n\ttrue  yes \n", 42, true, false, true, false},
             Case{"12345 false false true true", 12345, false, false, true, true},
             Case{"-7 false true true true", -7, false, true, true, true},
             Case{"+8 true true true true", 8, true, true, true, true},
             Case{"x9 true true true true", 0, true, true, true, true},
             Case{"+-9 true true true true", 0, true, true, true, true},
             Case{"2147483648 true true true true", 0, true, true, true, true},
             Case{"1\u3000true\u00a0false\u2028true true", 1, true, false, true, true},
             Case{"500 true", 0, false, true, true, true},
             Case{"1 true true true true true", 0, false, true, true, true},
             Case{"", 0, false, true, true, true},
             Case{"5 true true true \xff", 0, false, true, true, true},
         }) {
        const Prefs p = parse_record(c.text);
        EXPECT_EQ(p.best, c.best) << c.text;
        EXPECT_EQ(p.chinese, c.chinese) << c.text;
        EXPECT_EQ(p.music, c.music) << c.text;
        EXPECT_EQ(p.sound, c.sound) << c.text;
        EXPECT_EQ(p.motion, c.motion) << c.text;
    }
}

TEST(Record, DefaultLanguage) {
    struct Case {
        const char *lang;
        bool chinese;
    };
    // A value starting with zh is enough, so zh_CN.UTF-8 counts and z does not, but zh followed by
    // a stray 0xff byte is refused although its start matches.
    for (auto [lang, chinese] : {Case{nullptr, false}, Case{"zh_CN.UTF-8", true}, Case{"zh", true}, Case{"z", false},
                                 Case{"en_US", false}, Case{"zh\xff", false}, Case{"", false}}) {
        ScopedEnv env("QUENDLE_LANG", lang);
        EXPECT_EQ(default_prefs().chinese, chinese) << (lang ? lang : "(unset)");
    }
}

// QUENDLE_SAVE_DIR is taken as it stands, with nothing added. Without it the folder is
// .corvane-relay under HOME, and without HOME the same name relative to the working directory.
TEST(Record, SaveDirectory) {
    {
        ScopedEnv save("QUENDLE_SAVE_DIR", "/tmp/somewhere");
        EXPECT_EQ(save_dir(), "/tmp/somewhere");
    }
    ScopedEnv save("QUENDLE_SAVE_DIR", nullptr);
    {
        ScopedEnv home("HOME", "/home/vuv");
        EXPECT_EQ(save_dir(), "/home/vuv/.corvane-relay");
    }
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(save_dir(), ".corvane-relay");
}

// An empty QUENDLE_SAVE_DIR is no folder at all: loading and saving both fall back to HOME, so a
// setting saved there comes back at the next start.
TEST(Record, EmptySaveDirectoryMeansHome) {
    const auto home = scratch_dir("corv-record-home");
    // Only the home folder is made here; the save has to create .corvane-relay inside it.
    std::filesystem::create_directories(home);
    ScopedEnv home_env("HOME", home.c_str());
    ScopedEnv save("QUENDLE_SAVE_DIR", "");
    EXPECT_EQ(save_dir(), (home / ".corvane-relay").string());
    Prefs prefs = default_prefs();
    // Both values differ from the defaults, so a load that missed the saved file would fail the
    // checks below.
    prefs.best = 321;
    prefs.music = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_prefs(prefs), SaveResult::Saved);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read_whole(home / ".corvane-relay" / "record.sav"), format_record(prefs));
    const Prefs loaded = load_prefs();
    EXPECT_EQ(loaded.best, 321);
    EXPECT_FALSE(loaded.music);
    std::filesystem::remove_all(home);
}

// Whatever the platform leaves in the record's place, loading gives the defaults at once and never
// throws or waits; a link to a whole record is still a record.
TEST(Record, LoadsOnlyAShortRegularFile) {
    ScopedEnv lang("QUENDLE_LANG", nullptr);
    const auto dir = scratch_dir("corv-record-odd");
    ScopedEnv save("QUENDLE_SAVE_DIR", dir.c_str());
    const auto record = dir / "record.sav";
    struct Case {
        const char *what;
        std::function<void()> make;
        int best;
    };
    // The two overlong files begin with a well-formed record. Trailing blanks are allowed in the
    // text, so the row with 8 KiB of spaces gives 0 only if the length itself is refused.
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(record / "inside"); }, 0},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(record.c_str(), 0644), 0); }, 0},
        {"a record followed by 300 MB",
         [&] {
             // The unnamed stream is flushed and closed at the end of this statement, so its 25
             // bytes are in the file before it is stretched; the added part reads as zeros.
             std::ofstream(record) << "7 false false false false";
             std::filesystem::resize_file(record, 300u << 20);
         },
         0},
        {"a record followed by 8 KiB of spaces",
         [&] { std::ofstream(record) << "7 false false false false" << std::string(8192, ' '); }, 0},
        {"a link to a record",
         [&] {
             std::ofstream(dir / "elsewhere.sav") << "9 false false false false";
             std::filesystem::create_symlink(dir / "elsewhere.sav", record);
         },
         9},
    };
    for (const Case &c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.make();
        alarm(10); // a load that waits for a writer ends the test instead of hanging it
        const Prefs p = load_prefs();
        alarm(0);
        EXPECT_EQ(p.best, c.best) << c.what;
        // The records written here say music false while the default is true, so this tells
        // whether the file was used: true is expected with best 0, false with the link's 9.
        EXPECT_EQ(p.music, c.best == 0) << c.what;
    }
    std::filesystem::remove_all(dir);
}

// A planted or leftover "record.tmp" of any kind is replaced and never written through.
TEST(Record, TemporaryFileIsNeverFollowed) {
    const auto dir = scratch_dir("corv-record-tmp");
    const auto outside = scratch_dir("corv-record-victim");
    ScopedEnv save("QUENDLE_SAVE_DIR", dir.c_str());
    const auto temporary = dir / "record.tmp";
    struct Case {
        const char *what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a link to another file",
         [&] {
             std::ofstream(outside) << "someone else's file";
             std::filesystem::create_symlink(outside, temporary);
         }},
        {"a link to nowhere", [&] { std::filesystem::create_symlink(outside, temporary); }},
        {"an empty folder", [&] { std::filesystem::create_directory(temporary); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(temporary.c_str(), 0644), 0); }},
    };
    Prefs prefs = default_prefs();
    for (const Case &c : cases) {
        std::filesystem::remove_all(dir);
        // Clearing the save folder removes a link but not what it points at. Without this line the
        // row for a link to nowhere would find the file the first row wrote.
        std::filesystem::remove(outside);
        std::filesystem::create_directories(dir);
        c.make();
        // Taken before the save, to know which result to expect: the old text untouched, or no
        // file created through the dangling link.
        const bool victim = std::filesystem::exists(outside);
        prefs.best += 11;
        alarm(10); // opening a FIFO for writing waits for a reader
        EXPECT_EQ(save_prefs(prefs), SaveResult::Saved) << c.what;
        alarm(0);
        EXPECT_EQ(read_whole(dir / "record.sav"), format_record(prefs)) << c.what;
        // symlink_status looks at the link itself; a plain exists would call a leftover dangling
        // link absent.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary))) << c.what;
        if (victim)
            EXPECT_EQ(read_whole(outside), "someone else's file") << c.what;
        else
            EXPECT_FALSE(std::filesystem::exists(outside)) << c.what;
    }

    std::filesystem::remove_all(dir);
    std::filesystem::remove(outside);
}

// A "record.tmp" that is a folder with something in it is the player's and is left alone: the record is
// written under a spare name beside it and renamed just the same. A spare that a killed save left goes
// at the next save; a folder, a long file or another name that looks like one stays.
TEST(Record, FolderInTheTemporaryFilesPlaceIsKept) {
    const auto dir = scratch_dir("corv-record-kept");
    ScopedEnv save("QUENDLE_SAVE_DIR", dir.c_str());
    std::filesystem::create_directories(dir / "record.tmp" / "inside");
    std::ofstream(dir / "record.tmp" / "notes.txt") << "the player's notes";
    // The one entry that must go: a short file with six characters after the last dot. The others
    // each miss one of these marks: record.tmp.folder and record.tmp.Fold3r are folders,
    // record.tmp.L0nger holds 200 bytes, and record.tmp.Ab3xY has only five characters.
    std::ofstream(dir / "record.tmp.Ab3xY9") << "17 true true true true";
    std::filesystem::create_directories(dir / "record.tmp.folder" / "inside");
    std::filesystem::create_directories(dir / "record.tmp.Fold3r");
    std::ofstream(dir / "record.tmp.L0nger") << std::string(200, 'x');
    std::ofstream(dir / "record.tmp.Ab3xY") << "5 true true true true";
    const std::set<std::string> kept{"record.tmp",        "record.tmp.folder", "record.tmp.Fold3r",
                                     "record.tmp.L0nger", "record.tmp.Ab3xY",  "record.sav"};
    Prefs prefs = default_prefs();
    // The second round shows that the first left nothing in the way of the next save. Comparing
    // the full set of names also catches a spare that was never renamed.
    for (int32_t best : {31, 32}) {
        prefs.best = best;
        testing::internal::CaptureStderr();
        EXPECT_EQ(save_prefs(prefs), SaveResult::Saved);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(read_whole(dir / "record.sav"), format_record(prefs));
        EXPECT_EQ(load_prefs().best, best);
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, kept);
    }
    EXPECT_EQ(read_whole(dir / "record.tmp" / "notes.txt"), "the player's notes");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "record.tmp" / "inside"));
    EXPECT_EQ(read_whole(dir / "record.tmp.L0nger"), std::string(200, 'x'));
    std::filesystem::remove_all(dir);
}

TEST(Record, SavesAndLoadsThroughTheTemporaryFile) {
    // Neither nested nor save exists yet, so the first save has to create the whole chain.
    const auto dir = scratch_dir("corv-record-test") / "nested" / "save";
    ScopedEnv save("QUENDLE_SAVE_DIR", dir.c_str());
    Prefs prefs;
    prefs.best = 12345;
    prefs.chinese = false;
    prefs.music = false;
    prefs.sound = true;
    prefs.motion = true;
    ASSERT_EQ(save_prefs(prefs), SaveResult::Saved);
    // Pins the exact text: best, chinese, music, sound, motion, with single spaces and no newline
    // at the end.
    EXPECT_EQ(read_whole(dir / "record.sav"), "12345 false false true true");
    EXPECT_FALSE(std::filesystem::exists(dir / "record.tmp"));

    std::ofstream(dir / "record.tmp") << "left over from a failed rename";
    prefs.best = -7;
    prefs.chinese = true;
    ASSERT_EQ(save_prefs(prefs), SaveResult::Saved);
    const Prefs loaded = load_prefs();
    EXPECT_EQ(loaded.best, -7);
    EXPECT_TRUE(loaded.chinese);
    EXPECT_FALSE(loaded.music);
    // Two steps up from nested/save is the scratch folder itself, so the whole chain goes.
    std::filesystem::remove_all(dir.parent_path().parent_path());
}

TEST(Record, SaveDirectoryThatIsAFileIsReportedAndSurvived) {
    const auto file = scratch_dir("corv-record-file");
    std::ofstream(file) << "not a folder";
    ScopedEnv save("QUENDLE_SAVE_DIR", file.c_str());
    testing::internal::CaptureStderr();
    Prefs prefs;
    EXPECT_EQ(save_prefs(prefs), SaveResult::Failed);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Could not save record: ", 0), 0u) << err;
    // Longer than the prefix and newline alone, so some reason must stand between them.
    EXPECT_GT(err.size(), std::string("Could not save record: \n").size());
    EXPECT_EQ(err.back(), '\n');
    EXPECT_EQ(read_whole(file), "not a folder");
    std::filesystem::remove(file);
}

TEST(Record, MissingRecordGivesDefaults) {
    // scratch_dir removes the folder without making it again, so there is nothing to load. The
    // path dies at the end of this statement, but setenv keeps its own copy of the value.
    ScopedEnv save("QUENDLE_SAVE_DIR", scratch_dir("corv-record-none").c_str());
    ScopedEnv lang("QUENDLE_LANG", "zh_TW");
    const Prefs p = load_prefs();
    EXPECT_EQ(p.best, 0);
    EXPECT_TRUE(p.chinese);
    EXPECT_TRUE(p.music && p.sound && p.motion);
}
