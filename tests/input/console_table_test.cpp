// The known consoles' table: the rows it accepts, the copy shipped beside the assets that replaces the
// compiled-in one, and the mapping file's own rows, which an old mapping file does not have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fake_kernel.hpp"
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

TEST(ConsoleTable, RowsAreUsedWholeOrNotAtAll) {
    // One fault drops its row but not the table: of the thirteen entries two survive. Codes run
    // from 0 to 767 and are written as plain decimal, so "768", "+704" and "0704" all fail. The
    // keys list may be missing, but the name and at least one button may not, and an unknown
    // member such as "console" is ignored.
    const auto table = shipped_table_from_text(R"({"version": 1, "consoles": [
        {"name": "whole", "keys": [704, 305, 704], "buttons": {"704": "back", "0": "start", "767": "left_trigger"}},
        {"name": "any node of this name", "buttons": {"705": "start"}, "console": "a note for people"},
        {"name": "code too large", "buttons": {"768": "back"}},
        {"name": "code with a sign", "buttons": {"+704": "back"}},
        {"name": "code with a leading zero", "buttons": {"0704": "back"}},
        {"name": "unknown position", "buttons": {"704": "select"}},
        {"name": "keys not a list", "keys": 704, "buttons": {"704": "back"}},
        {"name": "a key it cannot read", "keys": [304, -1], "buttons": {"704": "back"}},
        {"name": "a key too large", "keys": [768], "buttons": {"704": "back"}},
        {"name": "no buttons", "buttons": {}},
        {"name": "", "buttons": {"704": "back"}},
        {"buttons": {"704": "back"}},
        "not a row"
    ]})");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(names(*table), (std::vector<std::string>{"whole", "any node of this name"}));
    const ConsoleRow &whole = (*table)[0];
    // The repeated 704 is stored once, at its first place.
    EXPECT_EQ(whole.keys, (std::vector<uint16_t>{704, 305}));
    ASSERT_EQ(whole.buttons.size(), 3u);
    // Buttons come out in ascending order of code, not in the order written: 0, 704, 767.
    EXPECT_EQ(whole.buttons[0].code, 0);
    EXPECT_EQ(whole.buttons[0].pad, static_cast<uint8_t>(PadButton::Start));
    EXPECT_EQ(whole.buttons[2].code, 767);
    EXPECT_EQ(whole.buttons[2].pad, static_cast<uint8_t>(PadButton::LeftTrigger));

    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of each literal, so the NUL that ends the last text
    // reaches the parser and makes it invalid. An ordinary C string would lose it.
    for (const std::string_view text : {""sv, "[]"sv, R"({"consoles": []})"sv, R"({"version": 1.0, "consoles": []})"sv,
                                        R"({"version": 2, "consoles": []})"sv, R"({"version": 1, "consoles": {}})"sv,
                                        "{\"version\": 1, \"consoles\": []}\0"sv})
        EXPECT_FALSE(shipped_table_from_text(text).has_value()) << text;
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
    std::string pattern = (std::filesystem::temp_directory_path() / "corv-consoles-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    auto write = [&](const char *name, const std::string &text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string added =
        write("added.json", R"({"version": 1, "consoles": [{"name": "New Handheld", "buttons": {"704": "back"}}]})");
    // One name comes back, so the file's table stands in place of the compiled-in rows and is not
    // merged with them.
    EXPECT_EQ(names(console_table(added.c_str())), std::vector<std::string>{"New Handheld"});
    // Broken JSON, another version, a missing file and a directory all lead back to the
    // compiled-in table.
    for (const std::string &path :
         {write("broken.json", "{\"version\": 1, \"consoles\": ["),
          write("old.json", R"({"version": 2, "consoles": []})"), (dir / "none").string(), dir.string()})
        EXPECT_EQ(names(console_table(path.c_str())), names(known_consoles())) << path;
    std::filesystem::remove_all(dir);

    // The file shipped is the one compiled in.
    std::ifstream source(std::string(CORV_SOURCE_DIR) + "/input/spec/consoles.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    EXPECT_EQ(names(*shipped_table_from_text(text)),
              (std::vector<std::string>{"gpio-keys", "GO-Advance Gamepad", "GO-Super Gamepad"}));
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

} // namespace
