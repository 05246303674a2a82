// The handhelds' built-in controls as their kernels present them, node by node, read through the hub
// with the default bindings and the known consoles' table: at rest the sticks read 0, full deflection
// reads 1 the right way round, every button reaches its logical button and no other, the volume and power
// keys reach the system flags, and a touchscreen never moves a stick.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "fake_kernel.hpp"
#include "lib/hub.hpp"

namespace {

// What an axis drives in the game: a stick component, or a d-pad pair.
enum class Reads { Standard, LeftX, LeftY, RightX, RightY, DpadX, DpadY };

// The range is kept as the kernel reports it, so minimum may be the larger number, as four()
// produces for swapped axes. rest is the value the axis has when its node is opened, and the one
// it is pushed back to once both ends were tried.
struct Axis {
    int code;
    int32_t minimum, maximum, fuzz, flat, rest;
    Reads reads = Reads::Standard; // Standard: where a gamepad has this code
    // Not the same as a range whose minimum is above its maximum: a swapped range keeps its
    // expected signs, while this flag flips them in the test.
    bool reversed = false;         // the reported maximum is the left or up end
};

// The keys and axes are declared as the node's capabilities when it is plugged, and the same lists
// are then walked to press each key and push each axis to both ends.
struct Node {
    const char *name;
    std::vector<int> keys;
    std::vector<Axis> axes;
    // Sets INPUT_PROP_DIRECT on the node and makes the test expect no stick, button or trigger
    // from its axes.
    bool touchscreen = false;
};

struct Console {
    const char *label;
    std::vector<Node> nodes; // plugged as event0, event1, ... in this order
    // The pad names the hub must report, complete and in node order. Nodes with only volume or
    // power keys, and the touchscreen, are no pads and stay out of this list.
    std::vector<std::string> pads;
    std::vector<std::pair<int, int>> extras; // the console's own codes and their logical buttons (-1: none)
};

// What a code does: a logical button, a system key, "guide" (no logical button), or nothing.
struct Target {
    // An index into the held and pressed arrays; -1 leaves them all false.
    int logical = -1;
    // An index into the system flags: 0 is volume up, 1 volume down, 2 power.
    int system = -1;
    bool guide = false;
};

// The expected meaning of a code under the default bindings, spelled out as literals and not read
// from the hub, so a change to those bindings has to be repeated here.
Target standard(int code) {
    switch (code) {
    case BTN_DPAD_UP:
        return {0};
    case BTN_DPAD_DOWN:
        return {1};
    case BTN_DPAD_LEFT:
        return {2};
    case BTN_DPAD_RIGHT:
        return {3};
    case BTN_EAST:
        return {4};
    case BTN_SOUTH:
        return {5};
    case BTN_NORTH:
        return {6};
    case BTN_WEST:
        return {7};
    case BTN_TL:
        return {8};
    case BTN_TR:
        return {9};
    case BTN_TL2:
        return {10};
    case BTN_TR2:
        return {11};
    case BTN_SELECT:
        return {12};
    case BTN_START:
        return {13};
    case BTN_THUMBL:
        return {14};
    case BTN_THUMBR:
        return {15};
    case BTN_MODE:
        return {-1, -1, true};
    case KEY_VOLUMEUP:
        return {-1, 0};
    case KEY_VOLUMEDOWN:
        return {-1, 1};
    case KEY_POWER:
        return {-1, 2};
    // BTN_TOUCH ends here, so a touch on the screen is expected to set nothing.
    default:
        return {};
    }
}

// The console's own codes win over the standard ones: BTN_SOUTH is logical 5 in standard() but 4
// on the OSH pad. An extra mapped to -1 also ends the search, so that code is expected to do
// nothing.
Target target(const Console &console, int code) {
    for (const auto &[extra, logical] : console.extras)
        if (extra == code)
            return {logical};
    return standard(code);
}

// DPAD and FACE must stay above the lists joined from them: globals in one source file are
// initialised in the order they are defined, and a list built earlier would copy empty vectors.
const std::vector<int> DPAD{BTN_DPAD_UP, BTN_DPAD_DOWN, BTN_DPAD_LEFT, BTN_DPAD_RIGHT};
const std::vector<int> FACE{BTN_EAST, BTN_SOUTH, BTN_NORTH, BTN_WEST};

// Keeps the order of the parts and any duplicates. The order matters, because consoles() inserts
// into a copy of MAINLINE_PAD by position.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

const std::vector<int> MAINLINE_PAD =
    join({FACE, {BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT, BTN_START}, {BTN_THUMBL, BTN_THUMBR}, DPAD});
const std::vector<int> F_KEYS{BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY2, BTN_TRIGGER_HAPPY3,
                              BTN_TRIGGER_HAPPY4, BTN_TRIGGER_HAPPY5, BTN_TRIGGER_HAPPY6};
const std::vector<int> GO_ADVANCE_KEYS = join({DPAD, FACE, {BTN_TL, BTN_TR}, F_KEYS});
// The last part is an iterator range, not two elements: it copies the first five F_KEYS, leaving
// out BTN_TRIGGER_HAPPY6.
const std::vector<int> GO_SUPER_KEYS =
    join({DPAD, FACE, {BTN_TL, BTN_TR, BTN_TL2, BTN_TR2}, {F_KEYS.begin(), F_KEYS.begin() + 5}});
// These consoles have no BTN_TL2 or BTN_TR2, so their logical buttons 10 and 11 come from the
// third and fourth extra key. The -1 entries are keys that must reach no logical button.
const std::vector<std::pair<int, int>> GO_ADVANCE_EXTRAS{{BTN_TRIGGER_HAPPY1, 12}, {BTN_TRIGGER_HAPPY2, -1},
                                                         {BTN_TRIGGER_HAPPY3, 10}, {BTN_TRIGGER_HAPPY4, 11},
                                                         {BTN_TRIGGER_HAPPY5, -1}, {BTN_TRIGGER_HAPPY6, 13}};

// Builds the two sticks in the order ABS_X, ABS_Y, ABS_RX, ABS_RY; rest and reversed follow that
// order and need four entries, since they are indexed unchecked. A true in reversed swaps the ends
// of the range, so 0 to 4096 becomes 4096 to 0, and leaves Axis::reversed false.
std::vector<Axis> four(int32_t minimum, int32_t maximum, int32_t fuzz, int32_t flat, std::vector<int32_t> rest,
                       std::vector<bool> reversed = {false, false, false, false}) {
    std::vector<Axis> axes;
    const int codes[] = {ABS_X, ABS_Y, ABS_RX, ABS_RY};
    for (size_t i = 0; i < 4; ++i)
        axes.push_back(reversed[i] ? Axis{codes[i], maximum, minimum, fuzz, flat, rest[i]}
                                   : Axis{codes[i], minimum, maximum, fuzz, flat, rest[i]});
    return axes;
}

// ABS_X and ABS_Y rest mid-range here, much like a stick pair, so only BTN_TOUCH, the multitouch
// axes and the direct property tell this node from an adc-joystick.
const Node HYNITRON{"Hynitron cst3xx Touchscreen",
                    {BTN_TOUCH},
                    {{ABS_X, 0, 639, 0, 0, 320},
                     {ABS_Y, 0, 479, 0, 0, 240},
                     {ABS_MT_SLOT, 0, 9, 0, 0, 0},
                     {ABS_MT_POSITION_X, 0, 639, 0, 0, 0},
                     {ABS_MT_POSITION_Y, 0, 479, 0, 0, 0},
                     {ABS_MT_TRACKING_ID, 0, 65535, 0, 0, 0}},
                    true};

// RG351P and RG351M: an internal USB HID pad, buttons in HID order (304 to 315), the left stick on ABS_Z
// and ABS_RX with the high value left and up, the right stick on ABS_RY and ABS_RZ, a hat for the d-pad.
const std::vector<int> OSH_KEYS{BTN_SOUTH, BTN_EAST, BTN_C,   BTN_NORTH, BTN_WEST,   BTN_Z,
                                BTN_TL,    BTN_TR,   BTN_TL2, BTN_TR2,   BTN_SELECT, BTN_START};
// The minimum stays below the maximum even for an axis that runs the other way; only the flag says
// so. The rest values lie at most 12.5 from the middle, 2047.5, well inside the flat zone of 255.
Axis osh_stick(int code, int32_t rest, Reads reads, bool reversed) {
    return {code, 0, 4095, 15, 255, rest, reads, reversed};
}
const Node OSH_PAD{"OpenSimHardware OSH PB Controller",
                   OSH_KEYS,
                   {osh_stick(ABS_Z, 2051, Reads::LeftX, true),
                    osh_stick(ABS_RX, 2040, Reads::LeftY, true),
                    osh_stick(ABS_RY, 2060, Reads::RightX, false),
                    osh_stick(ABS_RZ, 2035, Reads::RightY, false),
                    {ABS_HAT0X, -1, 1, 0, 0, 0, Reads::DpadX},
                    {ABS_HAT0Y, -1, 1, 0, 0, 0, Reads::DpadY}}};
// A, B, X, Y, L1, R1, START, SELECT, L3, R3, L2, R2, as printed on the console.
const std::vector<std::pair<int, int>> OSH_EXTRAS{{BTN_SOUTH, 4}, {BTN_EAST, 5}, {BTN_C, 6},       {BTN_NORTH, 7},
                                                  {BTN_WEST, 8},  {BTN_Z, 9},    {BTN_TL, 13},     {BTN_TR, 12},
                                                  {BTN_TL2, 14},  {BTN_TR2, 15}, {BTN_SELECT, 10}, {BTN_START, 11}};

std::vector<Console> consoles() {
    const Node rk805{"rk805 pwrkey", {KEY_POWER}, {}};
    std::vector<int> rk3566_pad = MAINLINE_PAD;
    std::erase(rk3566_pad, BTN_MODE);
    std::vector<int> h700_pad = MAINLINE_PAD;
    // Position 10 follows four face buttons and the six from BTN_TL to BTN_START, so BTN_MODE
    // lands just before BTN_THUMBL. A change to MAINLINE_PAD's order moves it.
    h700_pad.insert(h700_pad.begin() + 10, BTN_MODE);
    const Node h700_sticks{"adc-joystick", {}, four(0, 4096, 32, 32, {2078, 2020, 2048, 2079})};
    const Node rk3566_sticks{"adc-joystick", {}, four(15, 1023, 32, 32, {489, 540, 519, 550})};
    // Each stick rests off-centre but within its flat zone, edge included, and must therefore read
    // 0. The h700 range 0 to 4096 has its middle at 2048, so a rest of 2079 is 31 off against a
    // flat of 32; the Go Super rests one axis at exactly 32.
    return {
        {"Anbernic RG35XX H",
         {{"gpio-keys-gamepad", h700_pad, {}}, {"gpio-keys-volume", {KEY_VOLUMEUP, KEY_VOLUMEDOWN}, {}}, h700_sticks},
         {"gpio-keys-gamepad", "adc-joystick"},
         {}},
        {"Anbernic RG35XX H, kernel 6.1, ranges <4096 0> on both y axes",
         {{"gpio-keys-gamepad", h700_pad, {}},
          {"gpio-keys-volume", {KEY_VOLUMEUP, KEY_VOLUMEDOWN}, {}},
          {"adc-joystick", {}, four(0, 4096, 32, 32, {2048, 2070, 2030, 2017}, {false, true, false, true})}},
         {"gpio-keys-gamepad", "adc-joystick"},
         {}},
        {"Anbernic RG353P",
         {{"gpio-keys-control", rk3566_pad, {}},
          {"gpio-keys-vol", {KEY_VOLUMEDOWN, KEY_VOLUMEUP}, {}},
          {"adc-keys", {BTN_MODE}, {}},
          rk805,
          rk3566_sticks,
          HYNITRON},
         {"gpio-keys-control", "adc-keys", "adc-joystick"},
         {}},
        {"Anbernic RG353V, kernel 6.1, ranges <1023 15> on every axis",
         {{"gpio-keys-control", rk3566_pad, {}},
          {"gpio-keys-vol", {KEY_VOLUMEDOWN, KEY_VOLUMEUP}, {}},
          {"adc-keys", {BTN_MODE}, {}},
          rk805,
          {"adc-joystick", {}, four(15, 1023, 32, 32, {540, 500, 519, 490}, {true, true, true, true})}},
         {"gpio-keys-control", "adc-keys", "adc-joystick"},
         {}},
        {"Powkiddy RGB30",
         {{"gpio-keys-control", rk3566_pad, {}},
          {"gpio-keys-vol", {KEY_VOLUMEDOWN, KEY_VOLUMEUP}, {}},
          rk805,
          rk3566_sticks},
         {"gpio-keys-control", "adc-joystick"},
         {}},
        {"Odroid Go Advance, mainline kernel",
         {{"gpio-keys", GO_ADVANCE_KEYS, {}},
          {"adc-joystick", {}, {{ABS_X, 172, 772, 10, 10, 480}, {ABS_Y, 278, 815, 10, 10, 540}}},
          rk805},
         {"gpio-keys", "adc-joystick"},
         GO_ADVANCE_EXTRAS},
        {"Odroid Go Advance, vendor kernel",
         {{"GO-Advance Gamepad", GO_ADVANCE_KEYS, {{ABS_X, -900, 899, 32, 32, 25}, {ABS_Y, -900, 899, 32, 32, -30}}}},
         {"GO-Advance Gamepad"},
         GO_ADVANCE_EXTRAS},
        {"Odroid Go Super, RG351MP, R36S, vendor kernel",
         {{"GO-Super Gamepad", GO_SUPER_KEYS, four(-1800, 1800, 32, 32, {-31, 0, 20, 32})},
          {"odroidgo3-keys", {KEY_VOLUMEUP, KEY_VOLUMEDOWN}, {}},
          rk805},
         {"GO-Super Gamepad"},
         {{BTN_TRIGGER_HAPPY1, 12},
          {BTN_TRIGGER_HAPPY2, 13},
          {BTN_TRIGGER_HAPPY3, -1},
          {BTN_TRIGGER_HAPPY4, -1},
          {BTN_TRIGGER_HAPPY5, -1}}},
        {"Anbernic RG351P and RG351M, OSH PB Controller", {OSH_PAD}, {OSH_PAD.name}, OSH_EXTRAS},
    };
}

// The window system offers no pad, so whatever the hub reports must come from the fake kernel's
// nodes.
void no_pads(WindowPads &out, uint8_t &) { out.count = 0; }
KeyMask no_keys() { return 0; }
constexpr WindowInput NO_WINDOW{no_pads, no_keys};

// Nodes are opened in byte order of their paths, which matches the plug order only up to event9,
// because event10 sorts before event2. The longest console has six nodes.
std::string path_of(size_t i) { return "/dev/input/event" + std::to_string(i); }

// The four stick components: left x, left y, right x, right y, as the game reads them.
std::array<float, 4> sticks(const InputFrame &f) {
    return {f.merged.left[0], f.merged.left[1], f.merged.right[0], f.merged.right[1]};
}
std::array<float, 4> raw_sticks(const InputFrame &f) {
    return {f.merged.left_raw[0], f.merged.left_raw[1], f.merged.right_raw[0], f.merged.right_raw[1]};
}

// A role given in the table wins over the code. The last branch takes any other code, the
// touchscreen's multitouch axes included, so the result means nothing for a touchscreen and the
// test checks that flag first.
Reads reads(const Axis &a) {
    if (a.reads != Reads::Standard)
        return a.reads;
    return a.code == ABS_X    ? Reads::LeftX
           : a.code == ABS_Y  ? Reads::LeftY
           : a.code == ABS_RX ? Reads::RightX
                              : Reads::RightY;
}

// Nobody touches the pad, or only a stick: no button, no trigger, no press.
void nothing_held(const InputFrame &f, const std::string &when) {
    // Comparing whole arrays with a value-initialised one also catches a button nobody thought to
    // name.
    EXPECT_EQ(f.merged.held, (std::array<bool, LOGICAL_BUTTON_COUNT>{})) << when;
    EXPECT_EQ(f.pressed, (std::array<bool, LOGICAL_BUTTON_COUNT>{})) << when;
    EXPECT_EQ(f.merged.l2, 0.0f) << when;
    EXPECT_EQ(f.merged.r2, 0.0f) << when;
}

// GoogleTest finds this by argument-dependent lookup, so it has to live in Console's namespace; a
// failure then shows the label instead of the object's raw bytes.
void PrintTo(const Console &console, std::ostream *out) { *out << console.label; }

struct ConsoleControls : testing::TestWithParam<Console> {};

// Runs once per console: plug its nodes, open the hub, check the frame at rest, then work one
// control at a time. Each control is put back before the next, which lets the checks compare whole
// arrays and fail on anything else that moved.
TEST_P(ConsoleControls, ReachTheGame) {
    const Console &console = GetParam();
    FakeKernel kernel;
    for (size_t i = 0; i < console.nodes.size(); ++i) {
        const Node &n = console.nodes[i];
        FakeNode node = named(n.name);
        for (int code : n.keys)
            node.key_bits[code] = true;
        // with_axis takes flat, rest and then fuzz, while Axis lists fuzz, flat and rest.
        for (const Axis &a : n.axes)
            node = with_axis(node, a.code, a.minimum, a.maximum, a.flat, a.rest, a.fuzz);
        node.props[INPUT_PROP_DIRECT] = n.touchscreen;
        kernel.plug(path_of(i), node);
    }
    InputHub hub = InputHub::open_with(fake_os(), NO_WINDOW, default_config(), "/nonexistent/leds");
    double now = 1.0;
    // The clock moves on 16 ms per poll, about one frame at 60 Hz. Without the written return type
    // the lambda would return a copy of the frame.
    auto poll = [&]() -> const InputFrame & { return hub.poll(now += 0.016); };

    const InputFrame &rest = poll();
    EXPECT_EQ(rest.pads, console.pads);
    EXPECT_FALSE(rest.keyboard_active);
    EXPECT_EQ(raw_sticks(rest), (std::array<float, 4>{})) << "at rest";
    nothing_held(rest, "at rest");

    for (size_t i = 0; i < console.nodes.size(); ++i) {
        const Node &n = console.nodes[i];
        for (const Axis &a : n.axes) {
            // The reported minimum is the up or left end, whichever way round the range is given, unless
            // the console's row says the axis runs the other way.
            for (const auto &[value, end] : {std::pair{a.minimum, -1}, std::pair{a.maximum, 1}}) {
                kernel.push(path_of(i), EV_ABS, static_cast<uint16_t>(a.code), value);
                if (n.touchscreen)
                    kernel.push(path_of(i), EV_KEY, BTN_TOUCH, 1);
                const InputFrame &f = poll();
                const std::string at =
                    std::string(n.name) + " axis " + std::to_string(a.code) + " at " + std::to_string(value);
                // On the OSH pad ABS_Z is reversed: at 0 the end is -1, so left x must read 1, and
                // at 4095 it must read -1.
                const int way = a.reversed ? -end : end;
                std::array<float, 4> expected{};
                std::array<bool, LOGICAL_BUTTON_COUNT> dpad{};
                const Reads r = reads(a);
                // This has to come first, because reads() names a stick for the touchscreen's axes
                // too.
                if (n.touchscreen) {
                    // never a stick
                } else if (r == Reads::DpadX) {
                    dpad[way < 0 ? 2 : 3] = true;
                } else if (r == Reads::DpadY) {
                    dpad[way < 0 ? 0 : 1] = true;
                } else {
                    // LeftX is 1 in Reads, so subtracting 1 gives its index in the order of
                    // sticks(). The enum's order must keep matching that function.
                    expected[static_cast<size_t>(r) - 1] = static_cast<float>(way);
                }
                EXPECT_EQ(raw_sticks(f), expected) << at;
                EXPECT_EQ(sticks(f), expected) << at;
                // The second end follows the first with no centre between them: a hat going from
                // -1 to 1 must let go of left and press right in the same poll.
                EXPECT_EQ(f.merged.held, dpad) << at;
                EXPECT_EQ(f.pressed, dpad) << at << ": a d-pad move is a press";
                EXPECT_EQ(f.merged.l2, 0.0f) << at;
                EXPECT_EQ(f.merged.r2, 0.0f) << at;
            }
            // Back to the value it rested at, not to 0, which would be full deflection on a range
            // such as 0 to 4096.
            kernel.push(path_of(i), EV_ABS, static_cast<uint16_t>(a.code), a.rest);
            if (n.touchscreen)
                kernel.push(path_of(i), EV_KEY, BTN_TOUCH, 0);
            const InputFrame &back = poll();
            EXPECT_EQ(raw_sticks(back), (std::array<float, 4>{})) << n.name << " axis " << a.code << " back";
            nothing_held(back, std::string(n.name) + " axis " + std::to_string(a.code) + " back");
        }
        for (int code : n.keys) {
            const Target t = target(console, code);
            std::array<bool, LOGICAL_BUTTON_COUNT> logical{};
            std::array<bool, 3> system{};
            if (t.logical >= 0)
                logical[t.logical] = true;
            if (t.system >= 0)
                system[t.system] = true;
            kernel.push(path_of(i), EV_KEY, static_cast<uint16_t>(code), 1);
            const InputFrame &down = poll();
            EXPECT_EQ(down.pressed, logical) << n.name << " code " << code;
            EXPECT_EQ(down.merged.held, logical) << n.name << " code " << code;
            EXPECT_EQ(down.system_pressed, system) << n.name << " code " << code;
            EXPECT_EQ(down.system_held, system) << n.name << " code " << code;
            EXPECT_EQ(down.guide_held, t.guide) << n.name << " code " << code;
            EXPECT_EQ(raw_sticks(down), (std::array<float, 4>{})) << n.name << " code " << code;
            // No event was queued since the last poll: the press lasts one frame, while the held
            // state stays until the key is released.
            const InputFrame &held = poll();
            EXPECT_EQ(held.pressed, (std::array<bool, LOGICAL_BUTTON_COUNT>{})) << n.name << " code " << code;
            EXPECT_EQ(held.merged.held, logical) << n.name << " code " << code << " still held";
            kernel.push(path_of(i), EV_KEY, static_cast<uint16_t>(code), 0);
            const InputFrame &up = poll();
            EXPECT_EQ(up.merged.held, (std::array<bool, LOGICAL_BUTTON_COUNT>{})) << n.name << " code " << code;
            EXPECT_EQ(up.system_held, (std::array<bool, 3>{})) << n.name << " code " << code;
        }
    }
    // The hub must close its descriptors itself; one left open shows up in the count below.
    hub.release();
    EXPECT_EQ(kernel.open_fds(), 0u);
}

// Test names may hold only letters, digits and underscores and must be unique, so the label is
// stripped: "Anbernic RG35XX H" becomes AnbernicRG35XXH. Two labels that differ only in spaces or
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Handhelds, ConsoleControls, testing::ValuesIn(consoles()),
                         [](const testing::TestParamInfo<Console> &info) {
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char *c = info.param.label; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
