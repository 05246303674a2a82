/*
 * Tests how an InputConfig is built from the compiled-in defaults, a player's mapping file and the
 * swap setting. Most cases write a small JSON file into a temporary directory, load it and compare
 * the key and button slots with expected lists. A file that cannot be used leaves the defaults in
 * place without any output, while a broken compiled-in text ends the program. One case goes
 * through the environment variables, and the others pass the path and swap value directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/config.hpp"

// Turns key names into the indexes that the config stores. The result of key_index is dereferenced
// unchecked, so pass only names it knows.
static std::vector<uint8_t> keys(std::initializer_list<const char *> names) {
    std::vector<uint8_t> out;
    for (const char *name : names)
        out.push_back(*key_index(name));
    return out;
}

static std::vector<uint8_t> buttons(std::initializer_list<PadButton> list) {
    std::vector<uint8_t> out;
    for (PadButton b : list)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

// Slot numbers shared by the keyboard and gamepad tables. The file entries "a", "b" and "l3" land
// in slots 4, 5 and 14.
constexpr size_t A = 4, B = 5, L3 = 14;

// Owns a fresh directory for one test and deletes it with its contents when it goes out of scope,
// so paths from write are valid only while the object lives.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corv-input-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, which is why the pattern is a
        // modifiable string and not a literal.
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string write(const std::string &name, const std::string &text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out. Binary mode keeps the bytes as given, including NUL and invalid
        // UTF-8.
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

// Loads the text as a player's file with the swap value unset. The directory is removed on return,
// so the config must hold all it needs by then.
static InputConfig load_text(const std::string &text) {
    TempDir dir;
    return InputConfig::load_from(dir.write("map.json", text).c_str(), nullptr);
}

TEST(InputConfig, DefaultsComeFromTheCompiledInFile) {
    const InputConfig &d = default_config();
    EXPECT_EQ(d.keyboard[0], keys({"ArrowUp", "KeyW"}));
    EXPECT_EQ(d.keyboard[A], keys({"Space", "Enter", "KeyK"}));
    EXPECT_EQ(d.keyboard[B], keys({"Backspace", "KeyJ"}));
    // L3 has no default key, which makes it a good probe: a key found there in later tests must
    // have come from the file.
    EXPECT_TRUE(d.keyboard[L3].empty());
    EXPECT_TRUE(d.keyboard[LEFT_STICK_UP].empty());
    EXPECT_EQ(d.keyboard[RIGHT_STICK_UP], keys({"KeyR"}));
    EXPECT_EQ(d.keyboard[RIGHT_STICK_DOWN], keys({"KeyF"}));
    EXPECT_EQ(d.gamepad[A], buttons({PadButton::East}));
    EXPECT_EQ(d.gamepad[B], buttons({PadButton::South}));
    EXPECT_EQ(d.gamepad[11], buttons({PadButton::RightTrigger}));
    EXPECT_FLOAT_EQ(d.deadzone_left, 0.2f);
    EXPECT_FLOAT_EQ(d.deadzone_right, 0.18f);
    EXPECT_FALSE(d.from_file);
    EXPECT_EQ(reserved_keys() & key_bit(*key_index("Escape")), key_bit(*key_index("Escape")));
    EXPECT_EQ(reserved_keys() & key_bit(*key_index("KeyX")), KeyMask{0});
}

// Every file binds "l3" to KeyX: the binding shows whether the file was used or ignored whole.
TEST(InputConfig, WholeFileIsUsedOrIgnored) {
    const std::string body = R"("keyboard": {"l3": ["KeyX"]})";
    // Far deeper nesting than a recursive parser's stack could be expected to hold. Alone it is
    // malformed and must be refused without a crash. Closed again under a member the config does
    // not use, it is valid JSON and the file counts.
    const std::string deep(200000, '[');
    // Built by count, because appending the literal "\0" to a string would stop at the NUL and add
    // nothing.
    const std::string NUL(1, '\0');
    struct Case {
        std::string text;
        bool used;
    };
    // The version must be the integer 1, so 1.0, "1" and a missing version all fail. The long
    // number is 10 * 2^64 + 1, which would turn into 1 if it were cut to 64 bits. Invalid UTF-8
    // also rejects the whole file, even in a note: FF FE never occurs in UTF-8, ED A0 80 encodes a
    // surrogate, and C0 AF is an overlong slash.
    const std::vector<Case> cases{
        {"{\"version\": 1, " + body + "}", true},
        {"{\"version\": 2, " + body + "}", false},
        {"{" + body + "}", false},
        {"{\"version\": 1.0, " + body + "}", false},
        {"{\"version\": -1, " + body + "}", false},
        {"{\"version\": \"1\", " + body + "}", false},
        {"{\"version\": 1e400, " + body + "}", false},
        {"{\"version\": 184467440737095516161, " + body + "}", false},
        {"[{\"version\": 1, " + body + "}]", false},
        {"{\"version\": 1, " + body, false},
        {"{\"version\": 1, " + body + "} trailing", false},
        {"", false},
        {deep, false},
        {"{\"version\": 1, \"deep\": " + deep + std::string(200000, ']') + ", " + body + "}", true},
        {"{\"version\": 1, \"note\": \"caf\xC3\xA9\", " + body + "}", true},
        {"{\"version\": 1, \"note\": \"\xFF\xFE\", " + body + "}", false},
        {"{\"version\": 1, \"note\": \"\xED\xA0\x80\", " + body + "}", false},
        {"{\"version\": 1, \"keyboard\": {\"l3\": [\"Key\xC0\xAF\", \"KeyX\"]}}", false},
        // Every byte counts: the reader must not stop at a NUL and use what came before it.
        {"{\"version\": 1, " + body + "}" + NUL + "not JSON {{{", false},
        {"{\"version\": 1, " + body + "} \n" + NUL, false},
        {"{\"version\": 1, \"note\": \"a" + NUL + "b\", " + body + "}", false},
        {"{\"version\": 1, \"note\": \"a\\u0000b\", " + body + "}", true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const InputConfig config = load_text(cases[i].text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "case " << i;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "case " << i;
        // from_file tells that a path was given, not that its content was accepted, so it is true
        // for the refused texts too.
        EXPECT_TRUE(config.from_file) << "case " << i;
        EXPECT_EQ(config.keyboard[L3], cases[i].used ? keys({"KeyX"}) : std::vector<uint8_t>{}) << "case " << i;
        EXPECT_EQ(config.keyboard[A], keys({"Space", "Enter", "KeyK"})) << "case " << i;
    }
}

TEST(InputConfig, KeyboardEntryRules) {
    struct Case {
        const char *value;
        std::vector<uint8_t> want;
    };
    // Reserved and unknown names are both dropped, but they differ when nothing is left. A list
    // that named a reserved key then keeps the default, while an empty list or one of unknown
    // names unbinds the slot. So ["Escape", "Nope"] gives the default and ["Nope", "keyx"] gives
    // no key. A value that is not a list changes nothing, and repeats and entries that are not
    // strings are skipped.
    const std::vector<Case> cases{
        {R"(["Escape"])", keys({"Space", "Enter", "KeyK"})},
        {R"(["Escape", "KeyX"])", keys({"KeyX"})},
        {R"(["F5", "ShiftLeft", "Tab"])", keys({"Space", "Enter", "KeyK"})},
        {R"([])", {}},
        {R"(["Nope", "keyx"])", {}},
        {R"("KeyX")", keys({"Space", "Enter", "KeyK"})},
        {R"({"0": "KeyX"})", keys({"Space", "Enter", "KeyK"})},
        {R"(["KeyX", 5, "KeyX", null, ["KeyY"], "Digit1"])", keys({"KeyX", "Digit1"})},
        {R"(["Escape", "Nope"])", keys({"Space", "Enter", "KeyK"})},
    };
    for (const Case &c : cases) {
        // Slot b is emptied in each case to show that the entries are judged separately: a bad
        // value for a does not stop b from being unbound.
        const InputConfig config =
            load_text(std::string(R"({"version": 1, "keyboard": {"a": )") + c.value + R"(, "b": []}})");
        EXPECT_EQ(config.keyboard[A], c.want) << c.value;
        EXPECT_TRUE(config.keyboard[B].empty()) << c.value;
        EXPECT_EQ(config.keyboard[0], keys({"ArrowUp", "KeyW"})) << "untouched slots keep their defaults";
    }
}

TEST(InputConfig, GamepadEntryRules) {
    struct Case {
        const char *value;
        std::vector<uint8_t> want;
    };
    // There are no reserved names on this side, so "Escape" is just an unknown button and ["nope"]
    // leaves the slot empty. A bare "south" is not a list and keeps the default East.
    const std::vector<Case> cases{
        {R"(["nope"])", {}},
        {R"(["south", "south", "east"])", buttons({PadButton::South, PadButton::East})},
        {R"(["Escape", "left_trigger"])", buttons({PadButton::LeftTrigger})},
        {R"("south")", buttons({PadButton::East})},
        {R"([1, "guide"])", buttons({PadButton::Guide})},
    };
    for (const Case &c : cases) {
        const InputConfig config = load_text(std::string(R"({"version": 1, "gamepad": {"a": )") + c.value + "}}");
        EXPECT_EQ(config.gamepad[A], c.want) << c.value;
        EXPECT_EQ(config.gamepad[B], buttons({PadButton::South})) << c.value;
        EXPECT_EQ(config.keyboard[A], keys({"Space", "Enter", "KeyK"})) << c.value;
    }
}

TEST(InputConfig, DeadzonesAreClamped) {
    struct Case {
        const char *sticks;
        float left, right;
    };
    // Numbers are clamped to 0 through 0.9, however large they are. Wrong types and missing
    // members keep the defaults, 0.2 on the left and 0.18 on the right, and one bad stick does not
    // affect the other.
    const std::vector<Case> cases{
        {R"({"left": {"deadzone": 1.5}})", 0.9f, 0.18f},
        {R"({"left": {"deadzone": -0.3}})", 0.0f, 0.18f},
        {R"({"left": {"deadzone": "0.3"}})", 0.2f, 0.18f},
        {R"({"left": {"deadzone": 0}, "right": {"deadzone": 0.5}})", 0.0f, 0.5f},
        {R"({"left": {"deadzone": 1e300}, "right": {"deadzone": -1e300}})", 0.9f, 0.0f},
        {R"({"left": {"deadzone": 184467440737095516161}})", 0.9f, 0.18f},
        {R"({"left": 0.5, "right": {"other": 0.5}})", 0.2f, 0.18f},
        {R"([0.5])", 0.2f, 0.18f},
    };
    for (const Case &c : cases) {
        const InputConfig config = load_text(std::string(R"({"version": 1, "sticks": )") + c.sticks + "}");
        EXPECT_FLOAT_EQ(config.deadzone_left, c.left) << c.sticks;
        EXPECT_FLOAT_EQ(config.deadzone_right, c.right) << c.sticks;
    }
}

TEST(InputConfig, SwapAbOnlyForTheBuiltInLayout) {
    TempDir dir;
    const std::string missing = (dir.path / "missing.json").string();
    const std::string file = dir.write("map.json", R"({"version": 1})");
    struct Case {
        const char *path;
        const char *swap;
        bool swapped;
        bool from_file;
    };
    // The swap needs the exact value "1" and no path, where an empty path counts as none. A path
    // to a missing file still counts as the player's choice, so that row loads the defaults
    // unswapped with from_file set.
    const std::vector<Case> cases{
        {nullptr, "1", true, false},      {"", "1", true, false},           {missing.c_str(), "1", false, true},
        {file.c_str(), "1", false, true}, {nullptr, "true", false, false},  {nullptr, "01", false, false},
        {nullptr, " 1", false, false},    {nullptr, nullptr, false, false},
    };
    for (const Case &c : cases) {
        const InputConfig config = InputConfig::load_from(c.path, c.swap);
        const std::string what = std::string(c.path ? c.path : "(unset)") + " / " + (c.swap ? c.swap : "(unset)");
        EXPECT_EQ(config.from_file, c.from_file) << what;
        EXPECT_EQ(config.gamepad[A], buttons({c.swapped ? PadButton::South : PadButton::East})) << what;
        EXPECT_EQ(config.gamepad[B], buttons({c.swapped ? PadButton::East : PadButton::South})) << what;
        // Slot 0 shows that the swap touches A and B and leaves the D-pad alone.
        EXPECT_EQ(config.gamepad[0], buttons({PadButton::DpadUp})) << what;
    }
}

TEST(InputConfig, UnreadableNamesGiveTheDefaultsSilently) {
    TempDir dir;
    std::filesystem::create_directory(dir.path / "folder.json");
    // Valid JSON with a padding string of 2 MiB (2 << 20 is 2097152 bytes). It binds l3, so an
    // empty slot afterwards shows that the file was refused for its size.
    const std::string big = dir.write("big.json", R"({"version": 1, "keyboard": {"l3": ["KeyX"]}, "pad": ")" +
                                                      std::string(2 << 20, 'x') + "\"}");
    // /dev/zero never reaches an end, so a loader that read until end of file would hang here.
    for (const std::string &path : {(dir.path / "folder.json").string(), std::string("/dev/null"),
                                    std::string("/dev/zero"), big, (dir.path / "nothing").string()}) {
        testing::internal::CaptureStderr();
        const InputConfig config = InputConfig::load_from(path.c_str(), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
        EXPECT_TRUE(config.from_file) << path;
        EXPECT_TRUE(config.keyboard[L3].empty()) << path;
        EXPECT_EQ(config.keyboard[A], keys({"Space", "Enter", "KeyK"})) << path;
    }
}

TEST(InputConfig, LoadReadsTheEnvironment) {
    TempDir dir;
    const std::string file = dir.write("map.json", R"({"version": 1, "keyboard": {"a": ["KeyX"]}})");
    setenv("QUENDLE_INPUT_CONFIG", file.c_str(), 1);
    setenv("QUENDLE_SWAP_AB", "1", 1);
    const InputConfig config = InputConfig::load();
    // With both variables set the file wins and the buttons stay unswapped. Once the path is gone,
    // the same swap value takes effect. Both are unset before the checks because the environment
    // is shared by the whole test process.
    unsetenv("QUENDLE_INPUT_CONFIG");
    const InputConfig swapped = InputConfig::load();
    unsetenv("QUENDLE_SWAP_AB");
    EXPECT_TRUE(config.from_file);
    EXPECT_EQ(config.keyboard[A], keys({"KeyX"}));
    EXPECT_EQ(config.gamepad[A], buttons({PadButton::East}));
    EXPECT_FALSE(swapped.from_file);
    EXPECT_EQ(swapped.gamepad[A], buttons({PadButton::South}));
}

TEST(InputConfigDeathTest, BrokenCompiledInFilesStopWithTheirName) {
    // The ^ requires the message to begin with the file name. Unlike a player's file, these texts
    // have no fallback: a missing section, a section of the wrong type or an unknown reserved key
    // is fatal.
    EXPECT_DEATH(defaults_from_text("{"), "^spec/default.json");
    EXPECT_DEATH(defaults_from_text(R"({"gamepad": {}})"), "spec/default.json keyboard");
    EXPECT_DEATH(defaults_from_text(R"({"keyboard": {}, "gamepad": []})"), "spec/default.json gamepad");
    EXPECT_DEATH(reserved_from_text("[1"), "^spec/reserved.json");
    EXPECT_DEATH(reserved_from_text(R"({"version": 1})"), "spec/reserved.json keys");
    EXPECT_DEATH(reserved_from_text(R"({"keys": ["Escape", "Numpad1"]})"), "a reserved key in KEYS");
}
