// The known consoles' table: the rows it accepts, the copy shipped beside the assets that replaces the
// compiled-in one, and the mapping file's own rows, which an old mapping file does not have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fake_kernel.hpp"
#include "lib/console_rows.hpp"
#include "lib/hub.hpp"

namespace {

// Reduces rows to their names in order, so a comparison shows both which rows were kept and where
// they stand.
std::vector<std::string> names(const std::vector<ConsoleRow> &rows) {
    std::vector<std::string> out;
    for (const ConsoleRow &row : rows)
        out.push_back(row.name);
    return out;
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corv-consoles-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string write(const std::string &name, const std::string &text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

// Each row that cannot be used, with what the player is told about it, after the file's name.
struct BadRow {
    const char *row;
    const char *told;
};

const BadRow BAD_ROWS[] = {
    {R"({"name": "Typo Pad", "buttons": {"310": "start", "311": "select"}})",
     R"(console row "Typo Pad" is not used: unknown position "select" for button 311)"},
    {R"({"name": "Two Typos", "buttons": {"310": "begin", "311": "select", "312": 4}})",
     R"(console row "Two Typos" is not used: unknown position "begin" for button 310; unknown position "select" for button 311; unknown position 4 for button 312)"},
    {R"({"name": "Axis Typo", "axes": {"2": "left_z", "3": "+left_y", "4": "- right_x"}})",
     R"(console row "Axis Typo" is not used: unknown axis role "left_z" for axis 2; unknown axis role "+left_y" for axis 3; unknown axis role "- right_x" for axis 4)"},
    {R"({"name": "Named Codes", "buttons": {"BTN_START": "start", "+704": "back", "": "guide"}, "axes": {"ABS_Z": "left_x"}})",
     R"(console row "Named Codes" is not used: button code "" is not a number from 0 to 767; button code "+704" is not a number from 0 to 767; button code "BTN_START" is not a number from 0 to 767; axis code "ABS_Z" is not a number from 0 to 63)"},
    {R"({"name": "Twice", "buttons": {"311": "back", "310": "start", "311": "start"}})",
     R"(console row "Twice" is not used: button 311 is given twice)"},
    {R"({"name": "Twice Spelt", "buttons": {"704": "back", "0704": "start"}, "axes": {"2": "left_x", "2": "-left_x"}})",
     R"(console row "Twice Spelt" is not used: button 704 is given twice; axis 2 is given twice)"},
    {R"({"name": "Far", "keys": [304, "BTN_A", -1, 768], "buttons": {"768": "back"}, "axes": {"64": "left_x"}})",
     R"(console row "Far" is not used: key code "BTN_A" is not a number from 0 to 767; key code -1 is not a number from 0 to 767; key code 768 is not a number from 0 to 767; button code "768" is not a number from 0 to 767; axis code "64" is not a number from 0 to 63)"},
    {R"({"name": "Sections", "keys": 704, "buttons": ["704"], "axes": 5})",
     R"(console row "Sections" is not used: "keys" is not a list of key codes; "buttons" is not an object; "axes" is not an object)"},
    {R"({"name": "Sections Twice", "buttons": {"704": "back"}, "buttons": {"705": "start"}})",
     R"(console row "Sections Twice" is not used: "buttons" is given twice)"},
    {R"({"name": "Empty", "buttons": {}, "axis": {"2": "left_x"}})",
     R"(console row "Empty" is not used: it gives no button and no axis)"},
    {R"({"name": "", "buttons": {"704": "back"}})", R"(console row 11 is not used: it has no "name")"},
    {R"("not a row")", R"(console row 12 is not used: it is not an object)"},
};

std::string rows_text(const std::string &good) {
    std::string text = R"({"version": 1, "gamepad": {"a": ["south"]}, "consoles": [)";
    for (const BadRow &bad : BAD_ROWS)
        text += std::string(bad.row) + ",\n";
    return text + good + "]}";
}

std::string told(const std::string &file) {
    std::string out;
    for (const BadRow &bad : BAD_ROWS)
        out += file + ": " + bad.told + "\n";
    return out;
}

// A row that cannot be used is left out and said once on standard error, with the file, the row's name
// and every word that is wrong; the file's other rows and sections still apply.
TEST(ConsoleTable, RowsThatCannotBeUsedAreToldOnce) {
    const std::string good =
        R"({"name": "Good Pad", "keys": [704, 305, 704], "console": "a note for people",
            "buttons": {"704": "back", "0": "start", "767": "left_trigger", "0705": "guide"},
            "axes": {"0": "-left_y", "63": "dpad_x", "2": "right_trigger"}},
           {"name": "any node of this name", "axes": {"5": "left_x"}})";
    TempDir dir;
    const std::string path = dir.write("map.json", rows_text(good));
    testing::internal::CaptureStderr();
    const InputConfig config = InputConfig::load_from(path.c_str(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), told(path));
    EXPECT_EQ(config.gamepad[index_of(LogicalButton::A)], std::vector<uint8_t>{0}) << "the rest of the file applies";
    ASSERT_EQ(names(config.consoles), (std::vector<std::string>{"Good Pad", "any node of this name"}));
    const ConsoleRow &row = config.consoles[0];
    EXPECT_EQ(row.keys, (std::vector<uint16_t>{704, 305}));
    ASSERT_EQ(row.buttons.size(), 4u);
    EXPECT_EQ(row.buttons[0].code, 0);
    EXPECT_EQ(row.buttons[0].pad, static_cast<uint8_t>(PadButton::Start));
    EXPECT_EQ(row.buttons[1].code, 705);
    EXPECT_EQ(row.buttons[1].pad, static_cast<uint8_t>(PadButton::Guide));
    EXPECT_EQ(row.buttons[3].code, 767);
    EXPECT_EQ(row.buttons[3].pad, static_cast<uint8_t>(PadButton::LeftTrigger));
    ASSERT_EQ(row.axes.size(), 3u);
    EXPECT_EQ(row.axes[0].code, 0);
    EXPECT_EQ(row.axes[0].role, AxisRole::LeftY);
    EXPECT_TRUE(row.axes[0].reversed);
    EXPECT_EQ(row.axes[1].code, 2);
    EXPECT_EQ(row.axes[1].role, AxisRole::RightTrigger);
    EXPECT_FALSE(row.axes[1].reversed);
    EXPECT_EQ(row.axes[2].role, AxisRole::DpadX);

    // The table shipped beside the assets is read by the same rules and told with its own name.
    const std::string shipped = dir.write("consoles.json", rows_text(good));
    testing::internal::CaptureStderr();
    EXPECT_EQ(names(console_table(shipped.c_str())), names(config.consoles));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), told(shipped));

    // A file that is not a version 1 file at all is left out whole, silently, as before.
    testing::internal::CaptureStderr();
    InputConfig::load_from(dir.write("v2.json", "{\"version\": 2, \"consoles\": [\"not a row\"]}").c_str(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    using namespace std::string_view_literals;
    for (const std::string_view text : {""sv, "[]"sv, R"({"consoles": []})"sv, R"({"version": 1.0, "consoles": []})"sv,
                                        R"({"version": 2, "consoles": []})"sv, R"({"version": 1, "consoles": {}})"sv,
                                        "{\"version\": 1, \"consoles\": []}\0"sv})
        EXPECT_FALSE(shipped_table_from_text(text).has_value()) << text;
}

// The reader keeps the last of two equal keys, so a repeat is found in the text: only in the rows of the
// "consoles" list the reader keeps, and only where a row says what its codes mean.
TEST(ConsoleTable, RepeatedKeysAreFoundInTheText) {
    const auto repeats = [](std::string_view text) {
        std::vector<std::string> out;
        for (const RepeatedKey &r : repeated_row_keys(text))
            out.push_back(std::to_string(r.row) + " " + r.section + " " + r.key);
        return out;
    };
    EXPECT_EQ(
        repeats(R"({"consoles": [{"buttons": {"1": "a", "2": "b"}}, 7, {"buttons": {"1": 0, "2": [{"1": 1, "1": 2}],
        "1": 3}, "axes": {"3": 0, "3": 1}, "x": {"4": 0, "4": 0}}], "other": {"consoles": [{"name": 1, "name": 2}]}})"),
        (std::vector<std::string>{"2 buttons 1", "2 axes 3"}));
    EXPECT_EQ(repeats(R"({"consoles": [{"name": "a", "name": "b"}], "consoles": [{"keys": [], "keys": []}]})"),
              (std::vector<std::string>{"0  keys"}));
}

TEST(ConsoleTable, MatchesByNameAndCarriedCodes) {
    // The first row asks for a node that carries both 304 and 704. The second lists no keys, so
    // the name is enough, even though its button code 705 is not carried.
    const std::vector<ConsoleRow> rows{{"gpio-keys", {304, 704}, {{704, 4}}}, {"gpio-keys", {}, {{705, 6}}}};
    std::array<bool, CONSOLE_KEY_CODES> carries{};
    carries[704] = true;
    EXPECT_EQ(match_console(rows, "gpio-keys", carries.data()), &rows[1]) << "lacks 304: the next row";
    carries[304] = true;
    // Both rows fit now, and the earlier one wins. The name must match in full and in case, as the
    // two checks below show.
    EXPECT_EQ(match_console(rows, "gpio-keys", carries.data()), &rows[0]);
    EXPECT_EQ(match_console(rows, "gpio-keys-control", carries.data()), nullptr);
    EXPECT_EQ(match_console(rows, "GPIO-keys", carries.data()), nullptr);
}

TEST(ConsoleTable, TheShippedCopyReplacesTheCompiledInOne) {
    TempDir dir;
    const std::string added = dir.write(
        "added.json", R"({"version": 1, "consoles": [{"name": "New Handheld", "buttons": {"704": "back"}}]})");
    EXPECT_EQ(names(console_table(added.c_str())), std::vector<std::string>{"New Handheld"});
    for (const std::string &path :
         {dir.write("broken.json", "{\"version\": 1, \"consoles\": ["),
          dir.write("old.json", R"({"version": 2, "consoles": []})"), (dir.path / "none").string(), dir.path.string()})
        EXPECT_EQ(names(console_table(path.c_str())), names(known_consoles())) << path;

    // The file shipped is the one compiled in.
    std::ifstream source(std::string(CORV_SOURCE_DIR) + "/input/spec/consoles.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    EXPECT_EQ(names(*shipped_table_from_text(text)),
              (std::vector<std::string>{"gpio-keys", "GO-Advance Gamepad", "GO-Super Gamepad",
                                        "OpenSimHardware OSH PB Controller"}));
}

TEST(ConsoleTableDeathTest, ABrokenCompiledInTableStopsWithItsName) {
    // The compiled-in table is held to a stricter rule than the shipped copy: a single bad row
    // stops the program here, while the copy would just lose that row.
    EXPECT_DEATH(consoles_from_text("{"), "^spec/consoles.json");
    EXPECT_DEATH(consoles_from_text(R"({"version": 1})"), "spec/consoles.json consoles");
    EXPECT_DEATH(consoles_from_text(R"({"consoles": [{"name": "x", "buttons": {"704": "nope"}}]})"),
                 "spec/consoles.json has a row");
}

// Window callbacks that report no pads and no keys, so what the hub sees comes from the fake
// kernel alone.
void no_pads(WindowPads &out, uint8_t &) { out.count = 0; }
KeyMask no_keys() { return 0; }

// A player adds a console the table lacks, or gives a known one's codes another meaning: the mapping
// file's rows come first. A file without the section means what it meant before.
TEST(ConsoleTable, TheMappingFileAddsRowsBeforeTheTable) {
    InputConfig old = default_config();
    // The overlay returns true when the file as a whole is accepted. A consoles member that is not
    // a list is passed over without failing the rest, as the next config shows.
    ASSERT_TRUE(overlay_user_text(old, R"({"version": 1, "gamepad": {"start": ["start"]}})"));
    EXPECT_TRUE(old.consoles.empty());
    InputConfig ignored = default_config();
    ASSERT_TRUE(overlay_user_text(ignored, R"({"version": 1, "consoles": {"name": "x"}})"));
    EXPECT_TRUE(ignored.consoles.empty());

    InputConfig config = default_config();
    ASSERT_TRUE(overlay_user_text(config, R"({"version": 1, "consoles": [
        {"name": "New Handheld", "buttons": {"710": "start", "711": "back"}},
        {"name": "GO-Super Gamepad", "buttons": {"705": "guide"}},
        {"name": "bad", "buttons": {"x": "back"}}
    ]})"));
    EXPECT_EQ(names(config.consoles), (std::vector<std::string>{"New Handheld", "GO-Super Gamepad"}));

    FakeKernel kernel;
    // BTN_TRIGGER_HAPPY1 is code 704 in the Linux input headers, so numbers 7 and 8 are the 710
    // and 711 that the player's row names. No other key is given to this node, so that row alone
    // can make it a gamepad.
    kernel.plug("/dev/input/event0", with_keys(named("New Handheld"), {BTN_TRIGGER_HAPPY7, BTN_TRIGGER_HAPPY8}));
    kernel.plug("/dev/input/event1",
                with_keys(named("GO-Super Gamepad"), {BTN_SOUTH, BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY2}));
    constexpr WindowInput window{no_pads, no_keys};
    InputHub hub = InputHub::open_with(fake_os(), window, config, "/nonexistent/leds");
    EXPECT_EQ(hub.poll(0.0).pads, (std::vector<std::string>{"New Handheld", "GO-Super Gamepad"}))
        << "a node with only the player's codes is a gamepad";
    // Both keys go down before one poll and so land in the same frame. Start comes from 710 on the
    // first node, and guide_held is what shows that 705 on the second took the player's meaning.
    kernel.push("/dev/input/event0", EV_KEY, BTN_TRIGGER_HAPPY7, 1);
    kernel.push("/dev/input/event1", EV_KEY, BTN_TRIGGER_HAPPY2, 1);
    const InputFrame &f = hub.poll(0.1);
    std::array<bool, LOGICAL_BUTTON_COUNT> start{};
    start[index_of(LogicalButton::Start)] = true;
    EXPECT_EQ(f.pressed, start) << "the player's 705 is guide, not the table's start";
    EXPECT_EQ(f.merged.held, start);
    EXPECT_TRUE(f.guide_held);
    hub.release();
}

// A player's own pad, given its sticks and some of its buttons by a mapping-file row: the axes it names
// take their roles, one that runs the other way reads the right way round, and a code or axis it leaves
// out keeps its meaning unless the row gave that meaning to another, so no two controls share one.
TEST(ConsoleTable, AMappingFileRowGivesAPadItsSticksAndButtons) {
    TempDir dir;
    const std::string path = dir.write("map.json", R"({"version": 1, "consoles": [{"name": "Player Pad",
        "buttons": {"310": "start", "311": "back"},
        "axes": {"2": "-left_x", "5": "right_y", "1": "-left_y"}}]})");
    FakeKernel kernel;
    FakeNode node = with_keys(named("Player Pad"), {BTN_SOUTH, BTN_EAST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START});
    for (int axis : {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ})
        node = with_axis(node, axis, 0, 255, 8, 128);
    kernel.plug("/dev/input/event0", node);
    constexpr WindowInput window{no_pads, no_keys};
    InputHub hub =
        InputHub::open_with(fake_os(), window, InputConfig::load_from(path.c_str(), nullptr), "/nonexistent/leds");
    double now = 0.0;
    const InputFrame &rest = hub.poll(now);
    EXPECT_EQ(rest.merged.held, (std::array<bool, LOGICAL_BUTTON_COUNT>{}));
    EXPECT_EQ(rest.merged.l2 + rest.merged.r2, 0.0f);

    struct Step {
        uint16_t type, code;
        int32_t value;
        std::array<float, 4> sticks; // left x, left y, right x, right y
        int held;                    // logical button, or -1
    };
    for (const Step &s : {
             Step{EV_ABS, ABS_Z, 255, {-1, 0, 0, 0}, -1},
             Step{EV_ABS, ABS_Z, 0, {1, 0, 0, 0}, -1},
             Step{EV_ABS, ABS_X, 255, {}, -1}, // left x went to ABS_Z
             Step{EV_ABS, ABS_Y, 255, {0, -1, 0, 0}, -1},
             Step{EV_ABS, ABS_RZ, 255, {0, 0, 0, 1}, -1}, // no longer the right trigger
             Step{EV_ABS, ABS_RX, 255, {0, 0, 1, 0}, -1}, // not named, kept
             Step{EV_ABS, ABS_RY, 255, {}, -1},           // right y went to ABS_RZ
             Step{EV_KEY, BTN_TL, 1, {}, index_of(LogicalButton::Start)},
             Step{EV_KEY, BTN_TR, 1, {}, index_of(LogicalButton::Select)},
             Step{EV_KEY, BTN_START, 1, {}, -1}, // start went to BTN_TL
             Step{EV_KEY, BTN_SELECT, 1, {}, -1},
             Step{EV_KEY, BTN_EAST, 1, {}, index_of(LogicalButton::A)},
             Step{EV_KEY, BTN_SOUTH, 1, {}, index_of(LogicalButton::B)},
         }) {
        kernel.push("/dev/input/event0", s.type, s.code, s.value);
        const InputFrame &f = hub.poll(now += 0.1);
        std::array<bool, LOGICAL_BUTTON_COUNT> held{};
        if (s.held >= 0)
            held[static_cast<size_t>(s.held)] = true;
        EXPECT_EQ((std::array<float, 4>{f.merged.left_raw[0], f.merged.left_raw[1], f.merged.right_raw[0],
                                        f.merged.right_raw[1]}),
                  s.sticks)
            << s.code << " at " << s.value;
        EXPECT_EQ(f.merged.held, held) << s.code << " at " << s.value;
        EXPECT_EQ(f.merged.l2 + f.merged.r2, 0.0f) << s.code << " at " << s.value;
        kernel.push("/dev/input/event0", s.type, s.code, s.type == EV_ABS ? 128 : 0);
        hub.poll(now += 0.1);
    }
    hub.release();
}

} // namespace
