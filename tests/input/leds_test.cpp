/*
 * Runs discover_leds() and leds_off() on real files through linux_os(). Each test builds a
 * temporary folder shaped like an LED class directory, discovers its lights and checks names,
 * grouping, limits or what was written back. The lights are picked by position, so the tests rely
 * on the discovery order: by side first, with none before left, and then by key.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "feedback/leds.hpp"

namespace fs = std::filesystem;

// A small LED class folder: one sub-folder per light with the attribute files it is given.
struct LedTree {
    fs::path root;
    LedTree() {
        // mkdtemp() fills in the X characters in place, so the pattern must be a writable string.
        // The unique folder keeps tests that run at the same time apart.
        std::string pattern = (fs::temp_directory_path() / "corv-leds-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~LedTree() { fs::remove_all(root); }
    void add(const std::string &name, const std::string &max = "255\n", bool multi = false,
             const std::string &index = "red green blue\n") {
        fs::create_directories(root / name);
        write(name + "/brightness", "0\n");
        // An empty text leaves the file out altogether instead of creating an empty one.
        if (!max.empty())
            write(name + "/max_brightness", max);
        if (multi) {
            write(name + "/multi_intensity", "0 0 0\n");
            write(name + "/multi_index", index);
        }
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next step reads it.
    void write(const std::string &rel, const std::string &text) { std::ofstream(root / rel) << text; }
    std::string read(const std::string &rel) {
        std::stringstream s;
        s << std::ifstream(root / rel).rdbuf();
        return s.str();
    }
    std::vector<Led> discover() { return discover_leds(linux_os(), root.string()); }
};

// Works for plain lights only; std::get throws if the light holds a MultiLed.
static const std::vector<LedChannel> &group(const Led &led) { return std::get<std::vector<LedChannel>>(led.body); }

TEST(Leds, NameRules) {
    LedTree tree;
    // Seven of these fourteen names are accepted, and the three rgb:left colours share one light,
    // which gives five. Keys are lower case, with dashes turned into colons and a colour ending
    // removed: "usb-joystick:r2:blue" becomes "usb:joystick:r2".
    for (const char *name : {"rgb:left:red", "rgb:left:green", "rgb:left:blue", "gamepad0:red", "input3::capslock",
                             "lcd-backlight", "mmc0::", "joystick:power", "rgb:rear", "phy0-led", "Gamepad-L1",
                             "usb-joystick:r2:blue", "rgb:c:status", "rgb:lstick"})
        tree.add(name);
    // A folder without a brightness file and a plain file: neither may become a light.
    fs::create_directories(tree.root / "gamepad-nobrightness");
    std::ofstream(tree.root / "gamepad-file");

    const std::vector<Led> leds = tree.discover();
    struct Want {
        uint8_t side;
        const char *key;
        size_t members;
        bool rgb;
    };
    const std::vector<Want> want{
        {SIDE_NONE, "gamepad0", 1, false},         {SIDE_LEFT, "gamepad:l1", 1, false},
        {SIDE_LEFT, "rgb:left", 3, true},          {SIDE_LEFT, "rgb:lstick", 1, false},
        {SIDE_RIGHT, "usb:joystick:r2", 1, false},
    };
    ASSERT_EQ(leds.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(leds[i].side, want[i].side) << want[i].key;
        EXPECT_EQ(leds[i].key, want[i].key);
        EXPECT_EQ(group(leds[i]).size(), want[i].members) << want[i].key;
        EXPECT_EQ(leds[i].is_rgb, want[i].rgb) << want[i].key;
        EXPECT_TRUE(leds[i].writable) << want[i].key;
    }
    // Members are sorted by name as blue, green, red, so in leds[2] blue is member 0 and red is
    // member 2.
    EXPECT_EQ(group(leds[0])[0].colour, LED_RED);
    EXPECT_EQ(group(leds[2])[0].colour, LED_BLUE) << "members keep the sorted discovery order";
    EXPECT_EQ(group(leds[2])[2].colour, LED_RED);
}

TEST(Leds, MaxBrightness) {
    struct Case {
        const char *text;
        uint32_t channel;
        uint16_t led;
    };
    // Surrounding blanks and a plus sign are accepted. Zero, a minus sign, trailing letters and
    // 4294967296, which no longer fits 32 bits, all fall back to 1. The light's own limit has 16
    // bits, so 4294967295 is held to 65535 there.
    for (const Case &c :
         {Case{"0\n", 1, 1}, Case{"300\n", 300, 300}, Case{" +42 ", 42, 42}, Case{"12x", 1, 1}, Case{"-5", 1, 1},
          Case{"", 1, 1}, Case{"4294967295", 4294967295u, 65535}, Case{"4294967296", 1, 1}}) {
        LedTree tree;
        tree.add("gamepad", c.text);
        const std::vector<Led> leds = tree.discover();
        ASSERT_EQ(leds.size(), 1u) << c.text;
        EXPECT_EQ(group(leds[0])[0].max_brightness, c.channel) << c.text;
        EXPECT_EQ(leds[0].max_brightness, c.led) << c.text;
    }
    LedTree missing;
    missing.add("gamepad", "");
    fs::remove(missing.root / "gamepad/max_brightness");
    EXPECT_EQ(group(missing.discover()[0])[0].max_brightness, 1u);
}

TEST(Leds, GroupsTakeTheSmallestMaximumAndNeedEveryMemberWritable) {
    LedTree tree;
    tree.add("rgb:right:red", "200");
    tree.add("rgb:right:green", "100");
    tree.add("rgb:right:blue", "150");
    // Blue sorts first, so member 0 is the read-only one, and that alone makes the whole light not
    // writable. The limit is the smallest of 200, 100 and 150.
    fs::permissions(tree.root / "rgb:right:blue/brightness", fs::perms::owner_read | fs::perms::group_read);
    const std::vector<Led> leds = tree.discover();
    ASSERT_EQ(leds.size(), 1u);
    EXPECT_EQ(leds[0].max_brightness, 100);
    EXPECT_FALSE(leds[0].writable);
    EXPECT_FALSE(group(leds[0])[0].writable);
    EXPECT_TRUE(group(leds[0])[1].writable);
}

TEST(Leds, MultiColourLights) {
    LedTree tree;
    // Colour names match in any case. In the next light "white" becomes LED_OTHER, and without
    // green and blue that light is not RGB.
    tree.add("rgb:center", "255", true, "Red Green Blue\n");
    tree.add("rgb:left", "255", true, "red white\n");
    tree.add("gamepad1", "", true);
    fs::remove(tree.root / "gamepad1/multi_index");
    const std::vector<Led> leds = tree.discover();
    ASSERT_EQ(leds.size(), 3u);
    EXPECT_EQ(leds[0].key, "gamepad1");
    EXPECT_FALSE(std::holds_alternative<MultiLed>(leds[0].body)) << "without multi_index it is a plain light";
    EXPECT_EQ(leds[1].side, SIDE_LEFT);
    EXPECT_FALSE(leds[1].is_rgb);
    EXPECT_EQ(std::get<MultiLed>(leds[1].body).channels, (std::vector<uint8_t>{LED_RED, LED_OTHER}));
    EXPECT_EQ(leds[2].side, SIDE_CENTRE);
    EXPECT_TRUE(leds[2].is_rgb);
    EXPECT_TRUE(leds[2].writable);
}

TEST(Leds, OffTurnsOnlyLitLightsOff) {
    LedTree tree;
    tree.add("rgb:center", "255", true);
    tree.add("rgb:left:red");
    tree.add("rgb:left:green");
    std::vector<Led> leds = tree.discover();
    ASSERT_EQ(leds.size(), 2u);
    leds_off(linux_os(), leds);
    // The trailing newline shows that the file was not rewritten, because leds_off() writes its
    // zeros without one.
    EXPECT_EQ(tree.read("rgb:center/multi_intensity"), "0 0 0\n") << "nothing is lit after discovery";

    std::get<MultiLed>(leds[1].body).lit = true;
    // The left group comes before the centre light, and its members sort as green, red, so index 1
    // is red.
    std::get<std::vector<LedChannel>>(leds[0].body)[1].lit = true; // rgb:left:red
    // Attribute files take a whole new value; plain files only get overwritten, so none ends in a newline.
    tree.write("rgb:center/multi_intensity", "9 9 9");
    tree.write("rgb:center/brightness", "9");
    tree.write("rgb:left:red/brightness", "7");
    tree.write("rgb:left:green/brightness", "5");
    leds_off(linux_os(), leds);
    EXPECT_EQ(tree.read("rgb:center/multi_intensity"), "0 0 0");
    EXPECT_EQ(tree.read("rgb:center/brightness"), "0");
    EXPECT_EQ(tree.read("rgb:left:red/brightness"), "0");
    // Green was never marked lit, so its 5 stays: the flag decides, not the value in the file.
    EXPECT_EQ(tree.read("rgb:left:green/brightness"), "5");
    EXPECT_FALSE(std::get<MultiLed>(leds[1].body).lit);
}

TEST(Leds, UnreadableFolderGivesNoLights) { EXPECT_TRUE(discover_leds(linux_os(), "/nonexistent/leds").empty()); }
