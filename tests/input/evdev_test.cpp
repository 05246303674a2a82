/*
 * Runs EventDevices against a fake kernel: a test plugs nodes with chosen keys, axes and
 * properties, queues events on them, and checks what the next poll reports as pads, pad states,
 * presses and system keys. Time is passed in by hand, so a directory rescan happens only when a
 * test moves the clock far enough. Polls at an unchanged time just read the queues of the open
 * devices. A poll's result is checked before the next poll is made. The axis conversions are also
 * tested on their own, without a device.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "evdev/devices.hpp"
#include "fake_kernel.hpp"

// PadButton is a scoped enum and does not convert by itself; its value is the position in
// PadState's buttons.
static size_t idx(PadButton b) { return static_cast<size_t>(b); }

// The kernel is declared before the devices, so it is built first and destroyed last.
struct EventDevicesTest : testing::Test {
    FakeKernel kernel;
    EventDevices devices = EventDevices::create(fake_os());
    double now = 10.0;

    // Uses the clock as it stands: after the first poll, which scans the directory, no rescan is
    // due until a test adds time.
    const EventPoll &poll() { return devices.poll(now); }
    // Far enough from the last poll for a rescan to be due.
    const EventPoll &poll_later() {
        // A rescan is not yet due 2.0 s after the last attempt, so 2.5 s is past the limit with
        // room to spare.
        now += 2.5;
        return devices.poll(now);
    }
    void TearDown() override {
        // Also runs when an ASSERT ended the test early, so each test on this fixture checks that
        // no descriptor is left open.
        devices.release();
        EXPECT_EQ(kernel.open_fds(), 0u);
    }
};

// Three of the six nodes stay open: the power button, the built-in pad and the D-pad. The power
// button is a device but no pad, so device and pad indexes differ.
TEST_F(EventDevicesTest, KeepsGamepadsAndSystemKeysButNotKeyboards) {
    // Letter keys make it a keyboard even though it has a gamepad's buttons as well.
    kernel.plug("/dev/input/event0", with_keys(gamepad_node("AT Keyboard"), {KEY_A, KEY_ENTER}));
    kernel.plug("/dev/input/event1", with_keys(named("Power Button"), {KEY_POWER}));
    kernel.plug("/dev/input/event2", with_keys(named("Lid"), {KEY_ESC}));
    kernel.plug("/dev/input/event3", gamepad_node("Built-in Pad"));
    kernel.plug("/dev/input/event4", with_keys(named("D-pad"), {BTN_DPAD_UP}));
    FakeNode broken = gamepad_node("Broken");
    // The node opens but cannot say which keys it has, so it is dropped.
    broken.key_bits_fail = true;
    kernel.plug("/dev/input/event5", broken);
    // Entries that are no event nodes; "even" is one letter shorter than the prefix the real ones
    // share.
    kernel.other_entries = {"mice", "js0", "even"};

    const EventPoll &first = poll();
    ASSERT_EQ(devices.devices.size(), 3u);
    EXPECT_EQ(devices.devices[0].path, "/dev/input/event1");
    EXPECT_EQ(first.pad_names, (std::vector<std::string>{"Built-in Pad", "D-pad"}));
    EXPECT_EQ(first.pad_states.size(), 2u);

    kernel.push("/dev/input/event1", EV_KEY, KEY_POWER, 1);
    const EventPoll &second = poll();
    EXPECT_TRUE(second.system_pressed[SYSTEM_POWER]);
    EXPECT_TRUE(second.system_held[SYSTEM_POWER]);
    EXPECT_EQ(second.pad_states.size(), 2u) << "the power button adds no pad";
    EXPECT_EQ(second.presses.buttons, PadState{}.buttons);
}

// Names are compared as bytes, not as numbers: event1 is a prefix of event10, and '1' sorts before
// '2', so event10 comes before event2. Pad indexes follow this order.
TEST_F(EventDevicesTest, OpensInByteOrder) {
    for (const char *path : {"/dev/input/event2", "/dev/input/event10", "/dev/input/event1"})
        kernel.plug(path, gamepad_node(path));
    poll();
    EXPECT_EQ(kernel.log, (std::vector<std::string>{"open /dev/input/event1", "open /dev/input/event10",
                                                    "open /dev/input/event2"}));
    EXPECT_EQ(devices.result.pad_names[1], "/dev/input/event10");
}

TEST_F(EventDevicesTest, PressesRepeatsAndHeldButtons) {
    FakeNode pad = gamepad_node("Pad");
    pad.key_state[BTN_NORTH] = true; // already down when the device was opened
    kernel.plug("/dev/input/event0", pad);
    const EventPoll &opened = poll();
    // Keys already down are read when the device is opened: they count as held but give no press,
    // since nobody pressed them while the program was watching.
    EXPECT_TRUE(opened.pad_states[0].buttons[idx(PadButton::North)]);
    EXPECT_FALSE(opened.presses.buttons[idx(PadButton::North)]);

    kernel.push("/dev/input/event0", EV_KEY, BTN_SOUTH, 1);
    kernel.push("/dev/input/event0", EV_KEY, BTN_TL2, 1);
    kernel.push("/dev/input/event0", EV_KEY, BTN_NORTH, 1); // down already: not a press
    const EventPoll &down = poll();
    EXPECT_TRUE(down.presses.buttons[idx(PadButton::South)]);
    // Axes 0 to 3 are left x, left y, right x and right y; 4 and 5 are the left and right trigger.
    // BTN_TL2 is a digital trigger and fills axis 4 with 1, not the LeftTrigger button.
    EXPECT_FLOAT_EQ(down.presses.axes[4], 1.0f);
    EXPECT_FALSE(down.presses.buttons[idx(PadButton::LeftTrigger)]);
    EXPECT_FALSE(down.presses.buttons[idx(PadButton::North)]);
    EXPECT_TRUE(down.pad_states[0].buttons[idx(PadButton::South)]);
    EXPECT_FLOAT_EQ(down.pad_states[0].axes[4], 1.0f);

    // The value 2 is the kernel's autorepeat: the key stays held and gives no new press.
    kernel.push("/dev/input/event0", EV_KEY, BTN_SOUTH, 2);
    const EventPoll &repeat = poll();
    EXPECT_FALSE(repeat.presses.buttons[idx(PadButton::South)]);
    EXPECT_TRUE(repeat.pad_states[0].buttons[idx(PadButton::South)]);

    // The button is still down from the steps above, so it has to go up first for the 1 to be a
    // new press. The queue ends with it up, and the press must be reported all the same.
    kernel.push("/dev/input/event0", EV_KEY, BTN_SOUTH, 0);
    kernel.push("/dev/input/event0", EV_KEY, BTN_SOUTH, 1);
    kernel.push("/dev/input/event0", EV_KEY, BTN_SOUTH, 0);
    const EventPoll &tap = poll();
    EXPECT_TRUE(tap.presses.buttons[idx(PadButton::South)]) << "a tap inside one poll still counts";
    EXPECT_FALSE(tap.pad_states[0].buttons[idx(PadButton::South)]);
}

// The remote is kept for its volume key but is no gamepad, so its KEY_BACK sets nothing. On the
// pad KEY_HOMEPAGE acts as Guide.
TEST_F(EventDevicesTest, BackAndHomeKeysOnlyOnGamepads) {
    kernel.plug("/dev/input/event0", with_keys(gamepad_node("Pad"), {KEY_BACK, KEY_HOMEPAGE}));
    kernel.plug("/dev/input/event1", with_keys(named("Remote"), {KEY_VOLUMEUP, KEY_BACK}));
    poll();
    kernel.push("/dev/input/event1", EV_KEY, KEY_BACK, 1);
    EXPECT_FALSE(poll().presses.buttons[idx(PadButton::Back)]);
    kernel.push("/dev/input/event0", EV_KEY, KEY_HOMEPAGE, 1);
    const EventPoll &p = poll();
    EXPECT_TRUE(p.presses.buttons[idx(PadButton::Guide)]);
    EXPECT_TRUE(p.pad_states[0].buttons[idx(PadButton::Guide)]);
}

TEST_F(EventDevicesTest, HatMovesPressTheDpad) {
    kernel.plug("/dev/input/event0",
                with_axis(with_axis(gamepad_node("Pad"), ABS_HAT0X, -1, 1, 0, 0), ABS_HAT0Y, -1, 1, 0, 0));
    poll();
    struct Step {
        uint16_t axis;
        int32_t value;
        // Guide can stand for nothing because no hat direction gives it.
        PadButton pressed; // Guide: nothing pressed
        PadButton held;
    };
    // The steps run on one device and build on each other. Repeating -1 keeps up held without a
    // press, and going from -1 straight to 1 swaps up for down and presses down.
    for (const Step &s : {Step{ABS_HAT0Y, -1, PadButton::DpadUp, PadButton::DpadUp},
                          Step{ABS_HAT0Y, -1, PadButton::Guide, PadButton::DpadUp},
                          Step{ABS_HAT0Y, 1, PadButton::DpadDown, PadButton::DpadDown},
                          Step{ABS_HAT0Y, 0, PadButton::Guide, PadButton::Guide},
                          Step{ABS_HAT0X, 1, PadButton::DpadRight, PadButton::DpadRight},
                          Step{ABS_HAT0X, -1, PadButton::DpadLeft, PadButton::DpadLeft}}) {
        kernel.push("/dev/input/event0", EV_ABS, s.axis, s.value);
        const EventPoll &p = poll();
        PadState want_press, want_held;
        if (s.pressed != PadButton::Guide)
            want_press.buttons[idx(s.pressed)] = true;
        if (s.held != PadButton::Guide)
            want_held.buttons[idx(s.held)] = true;
        EXPECT_EQ(p.presses.buttons, want_press.buttons) << s.axis << " " << s.value;
        EXPECT_EQ(p.pad_states[0].buttons, want_held.buttons) << s.axis << " " << s.value;
    }
}

// A stick is its distance from the middle over half the range; a trigger is its distance from the
// minimum over the whole range. For 512 in 0 to 1023 that is 0.5 / 511.5 and 512 / 1023.
TEST(EventAxes, Normalisation) {
    struct Case {
        AbsAxis axis;
        float stick, trigger;
    };
    // Values past an end are clamped, an empty range such as 5 to 5 reads 0 instead of dividing by
    // zero, and the full int32 range has a span that needs wider arithmetic. The flat zone
    // includes its edge and is not subtracted: in 1023 to 15 the middle is 519, so 487, 32 away,
    // reads 0, while 486 reads 33 / 504 and not a value starting from 0.
    for (const Case &c : {
             Case{{128, 0, 255, 15}, 0.0f, 128.0f / 255.0f},
             Case{{255, 0, 255, 15}, 1.0f, 1.0f},
             Case{{0, 0, 255, 15}, -1.0f, 0.0f},
             Case{{512, 0, 1023, 0}, 0.0009775f, 0.5004888f},
             Case{{-40000, -32768, 32767, 16}, -1.0f, 0.0f},
             Case{{5, 5, 5, 0}, 0.0f, 0.0f},
             Case{{INT32_MAX, INT32_MIN, INT32_MAX, 0}, 1.0f, 1.0f},
             // reversed ranges: the reported maximum is still the right or down end, and fully pressed
             Case{{5, 9, 3, 0}, 1.0f / 3.0f, 4.0f / 6.0f},
             Case{{15, 1023, 15, 32}, 1.0f, 1.0f},
             Case{{1023, 1023, 15, 32}, -1.0f, 0.0f},
             Case{{-7, 1023, 15, 32}, 1.0f, 1.0f},
             Case{{551, 1023, 15, 32}, 0.0f, 472.0f / 1008.0f},
             Case{{487, 1023, 15, 32}, 0.0f, 536.0f / 1008.0f},
             Case{{486, 1023, 15, 32}, 33.0f / 504.0f, 537.0f / 1008.0f},
             Case{{INT32_MIN, INT32_MAX, INT32_MIN, 0}, 1.0f, 1.0f},
         }) {
        AbsAxis axis = c.axis;
        axis.rest = axis.minimum; // a trigger that rested at its minimum when it was opened
        EXPECT_NEAR(stick_axis(axis), c.stick, 1e-6)
            << c.axis.value << " in " << c.axis.minimum << ".." << c.axis.maximum;
        EXPECT_NEAR(trigger_axis(axis), c.trigger, 1e-6)
            << c.axis.value << " in " << c.axis.minimum << ".." << c.axis.maximum;
    }
}

// Two layouts in one poll. The first pad has its triggers on ABS_Z and ABS_RZ. The second has
// ABS_BRAKE and ABS_GAS as triggers, which leaves ABS_Z and ABS_RZ to be its right stick.
TEST_F(EventDevicesTest, AxisLayouts) {
    FakeNode usual = gamepad_node("Usual");
    // The sticks are opened at full deflection, so the axes must read 1 before any event arrives:
    // the starting values come from the device.
    for (int axis : {ABS_X, ABS_Y, ABS_RX, ABS_RY})
        usual = with_axis(usual, axis, 0, 255, 15, 255);
    usual = with_axis(with_axis(usual, ABS_Z, 0, 1023, 0, 0), ABS_RZ, 0, 1023, 0, 0);
    kernel.plug("/dev/input/event0", usual);

    FakeNode pedals = gamepad_node("Pedals");
    pedals = with_axis(with_axis(pedals, ABS_Z, -100, 100, 0, -100), ABS_RZ, -100, 100, 0, 100);
    // The brake is at its maximum when opened and must read 1, since that is a held trigger and
    // not a stick's mid-range rest.
    pedals = with_axis(with_axis(pedals, ABS_BRAKE, 0, 10, 0, 10), ABS_GAS, 0, 10, 0, 0);
    kernel.plug("/dev/input/event1", pedals);
    poll();
    kernel.push("/dev/input/event0", EV_ABS, ABS_Z, 512);
    kernel.push("/dev/input/event1", EV_ABS, ABS_GAS, 5);

    const EventPoll &p = poll();
    ASSERT_EQ(p.pad_states.size(), 2u);
    const PadState &a = p.pad_states[0];
    EXPECT_FLOAT_EQ(a.axes[0], 1.0f);
    EXPECT_FLOAT_EQ(a.axes[3], 1.0f);
    EXPECT_NEAR(a.axes[4], 0.5005f, 5e-5);
    EXPECT_FLOAT_EQ(a.axes[5], 0.0f);
    const PadState &b = p.pad_states[1];
    EXPECT_FLOAT_EQ(b.axes[2], -1.0f);
    EXPECT_FLOAT_EQ(b.axes[3], 1.0f);
    EXPECT_FLOAT_EQ(b.axes[4], 1.0f);
    EXPECT_FLOAT_EQ(b.axes[5], 0.5f);

    kernel.push("/dev/input/event0", EV_KEY, BTN_TL2, 1);
    // The middle of 0 to 255 is 127.5, so 128 is half a step off and the flat zone of 15 takes it
    // to 0.
    kernel.push("/dev/input/event0", EV_ABS, ABS_X, 128);
    const EventPoll &q = poll();
    EXPECT_FLOAT_EQ(q.pad_states[0].axes[4], 1.0f) << "the digital trigger beats the analog half";
    EXPECT_FLOAT_EQ(q.pad_states[0].axes[0], 0.0f) << "inside the flat zone";
}

// A trigger rests at its minimum; a stick's axis rests mid-range, and taken for a trigger it must not
// hold it at rest. The rest is the value the axis had when its device was opened.
TEST(EventAxes, ATriggerReadsZeroAtRest) {
    struct Case {
        const char *what;
        AbsAxis axis; // value, minimum, maximum, flat, rest
        float trigger;
    };
    // An axis that rested at or near an end is measured over its whole range: 3 with a rest of 2
    // still reads 3 / 255. One that rested mid-range is measured from its rest to its maximum:
    // 2100 with a rest of 2051 reads (2100 - 2051) / (4095 - 2051), which is 49 / 2044, and
    // anything on the other side reads 0. The flat zone plays no part. With a swapped range the
    // same rule gives (520 - 500) / (520 - 15).
    for (const Case &c : {
             Case{"a trigger at rest", {0, 0, 255, 0, 0}, 0.0f},
             Case{"a trigger with a little noise at rest", {3, 0, 255, 0, 2}, 3.0f / 255.0f},
             Case{"a trigger half pressed", {128, 0, 255, 0, 0}, 128.0f / 255.0f},
             Case{"a trigger held when it was opened", {255, 0, 255, 0, 255}, 1.0f},
             Case{"the same trigger let go", {0, 0, 255, 0, 255}, 0.0f},
             Case{"a trigger the other way round, at rest", {1023, 1023, 15, 0, 1023}, 0.0f},
             Case{"a trigger the other way round, pressed", {15, 1023, 15, 0, 1023}, 1.0f},
             Case{"a stick's axis at rest", {2048, 0, 4095, 255, 2048}, 0.0f},
             Case{"a stick's axis drifting below its rest", {1900, 0, 4095, 255, 2051}, 0.0f},
             Case{"a stick's axis drifting above its rest", {2100, 0, 4095, 255, 2051}, 49.0f / 2044.0f},
             Case{"a stick's axis pushed to its low end", {0, 0, 4095, 255, 2051}, 0.0f},
             Case{"a stick's axis pushed to its high end", {4095, 0, 4095, 255, 2051}, 1.0f},
             Case{"a signed stick's axis at rest", {0, -32768, 32767, 16, 0}, 0.0f},
             Case{"a stick's axis reported the other way round", {500, 1023, 15, 32, 520}, 20.0f / 505.0f},
         })
        EXPECT_NEAR(trigger_axis(c.axis), c.trigger, 1e-6) << c.what;
}

// An unknown pad whose sticks sit where a gamepad has its triggers (ABS_Z and ABS_RZ resting mid-range)
// holds no trigger while nobody touches it; a pad with real triggers on the same axes reads them whole.
TEST_F(EventDevicesTest, AStickTakenForATriggerHoldsNothingAtRest) {
    FakeNode sticks = gamepad_node("Unknown USB Pad");
    for (int axis : {ABS_Z, ABS_RX, ABS_RY, ABS_RZ})
        sticks = with_axis(sticks, axis, 0, 4095, 255, 2047, 15);
    kernel.plug("/dev/input/event0", sticks);
    FakeNode triggers = gamepad_node("Pad With Triggers");
    // ABS_RZ rests at 1, a little noise, so it reads 1 / 255 at first. That is why axis 5 is
    // checked below against a small limit and not against 0.
    triggers = with_axis(with_axis(triggers, ABS_Z, 0, 255, 0, 0), ABS_RZ, 0, 255, 0, 1);
    kernel.plug("/dev/input/event1", triggers);

    const EventPoll &rest = poll();
    ASSERT_EQ(rest.pad_states.size(), 2u);
    for (const PadState &pad : rest.pad_states) {
        EXPECT_EQ(pad.axes[4], 0.0f);
        EXPECT_LT(pad.axes[5], 0.01f);
    }
    // Both stick axes move below their rest of 2047, one to the end and one slightly, and neither
    // may press a trigger.
    kernel.push("/dev/input/event0", EV_ABS, ABS_Z, 0);
    kernel.push("/dev/input/event0", EV_ABS, ABS_RZ, 1800);
    // On real triggers the same axes still cover everything from 0 to 1.
    kernel.push("/dev/input/event1", EV_ABS, ABS_Z, 255);
    kernel.push("/dev/input/event1", EV_ABS, ABS_RZ, 0);
    const EventPoll &moved = poll();
    EXPECT_EQ(moved.pad_states[0].axes[4], 0.0f) << "pushed away from its trigger end";
    EXPECT_EQ(moved.pad_states[0].axes[5], 0.0f);
    EXPECT_EQ(moved.pad_states[1].axes[4], 1.0f);
    EXPECT_EQ(moved.pad_states[1].axes[5], 0.0f);
}

// A console row gives its node's axes their roles: a stick component, a trigger or the d-pad, one that runs
// the other way, and an axis it leaves out keeps its standard role unless the row gives that role away.
TEST(EventDevices, ConsoleRowsGiveAxesTheirRoles) {
    // A row holds the node's name, the codes it must carry, the meaning of extra codes, and the
    // axes' roles with an optional reversed flag. ABS_MISC is not on the node below, so naming it
    // must not take left y away from ABS_Y.
    const std::vector<ConsoleRow> rows{{"Odd Pad",
                                        {},
                                        {},
                                        {{ABS_Z, AxisRole::LeftX},
                                         {ABS_RZ, AxisRole::RightY, true},
                                         {ABS_RX, AxisRole::RightTrigger},
                                         {ABS_THROTTLE, AxisRole::DpadX},
                                         {ABS_MISC, AxisRole::LeftY}}}};
    FakeKernel k;
    FakeNode node = with_keys(named("Odd Pad"), {BTN_SOUTH});
    for (int axis : {ABS_X, ABS_Y, ABS_Z, ABS_RZ, ABS_THROTTLE})
        node = with_axis(node, axis, 0, 255, 4, 128);
    // ABS_RX becomes a trigger and so rests at its minimum; the other full-range axes rest at 128,
    // inside a flat zone of 4.
    node = with_axis(with_axis(node, ABS_RX, 0, 255, 0, 0), ABS_HAT0Y, -1, 1, 0, 0);
    k.plug("/dev/input/event0", node);
    EventDevices d = EventDevices::create(fake_os(), rows);
    ASSERT_EQ(d.poll(0.0).pad_states.size(), 1u);
    EXPECT_EQ(d.result.pad_states[0].axes, (std::array<float, 6>{})) << "at rest";

    struct Step {
        uint16_t axis;
        int32_t value;
        std::array<float, 6> axes;
        PadButton held; // Guide: no d-pad button
    };
    // Each step moves one axis and compares all six values, so an axis that kept its standard role
    // as well would show up. ABS_RZ is reversed: 255 gives right y -1 and 0 gives 1. ABS_THROTTLE
    // acts as a d-pad pair, with its two ends as right and left.
    for (const Step &s : {
             Step{ABS_Z, 255, {1, 0, 0, 0, 0, 0}, PadButton::Guide},
             Step{ABS_Z, 0, {-1, 0, 0, 0, 0, 0}, PadButton::Guide},
             Step{ABS_X, 255, {}, PadButton::Guide},                   // left x went to ABS_Z
             Step{ABS_Y, 255, {0, 1, 0, 0, 0, 0}, PadButton::Guide},   // the row names no axis on the node for left y
             Step{ABS_RZ, 255, {0, 0, 0, -1, 0, 0}, PadButton::Guide}, // reversed, and no trigger now
             Step{ABS_RZ, 0, {0, 0, 0, 1, 0, 0}, PadButton::Guide},
             Step{ABS_RX, 255, {0, 0, 0, 0, 0, 1}, PadButton::Guide}, Step{ABS_THROTTLE, 255, {}, PadButton::DpadRight},
             Step{ABS_THROTTLE, 0, {}, PadButton::DpadLeft},
             Step{ABS_HAT0Y, 1, {}, PadButton::DpadDown}, // a hat the row leaves alone is still the d-pad
         }) {
        k.push("/dev/input/event0", EV_ABS, s.axis, s.value);
        const EventPoll &p = d.poll(0.1);
        PadState want;
        if (s.held != PadButton::Guide)
            want.buttons[idx(s.held)] = true;
        EXPECT_EQ(p.pad_states[0].axes, s.axes) << s.axis << " at " << s.value;
        EXPECT_EQ(p.pad_states[0].buttons, want.buttons) << s.axis << " at " << s.value;
        EXPECT_EQ(p.presses.buttons, want.buttons) << s.axis << " at " << s.value << ": a new way is a press";
        // Puts the axis back to its own rest value, 0 for the trigger and the hat and 128 for the
        // others. Otherwise it would spoil the next step, and a d-pad direction has to be let go
        // before it can count as a new press.
        k.push("/dev/input/event0", EV_ABS, s.axis, s.axis == ABS_RX ? 0 : s.axis == ABS_HAT0Y ? 0 : 128);
        d.poll(0.1);
    }
    d.release();
}

// A node whose only codes are axes a row names is a pad of its own, like the sticks of a split console.
TEST_F(EventDevicesTest, ARowsAxesAloneMakeTheSticksOfAConsole) {
    // Set before the first poll, which is when the nodes are opened and matched to the rows.
    devices.consoles = {{"Slider", {}, {}, {{ABS_WHEEL, AxisRole::RightX}}}};
    kernel.plug("/dev/input/event0", with_axis(named("Slider"), ABS_WHEEL, 0, 100, 0, 100));
    // Without a node with buttons, sticks report no pad at all.
    kernel.plug("/dev/input/event1", with_keys(named("gpio-keys"), {BTN_SOUTH}));
    const EventPoll &p = poll();
    EXPECT_EQ(p.pad_names, (std::vector<std::string>{"Slider", "gpio-keys"}));
    EXPECT_EQ(p.pad_states[0].axes[2], 1.0f);
}

// The device can be named by the environment variable or by a fixed link. A device so marked sends
// its volume keys to volume_keys_held instead of the system flags; its power key reaches the
// system flags either way.
TEST(EventDevices, VolumeKeysDevice) {
    const FakeNode volume = with_keys(named("Volume"), {KEY_VOLUMEUP, KEY_VOLUMEDOWN, KEY_POWER});
    struct Case {
        const char *env; // QUENDLE_VOLUME_KEYS_DEVICE, or null
        bool fixed_link;
        bool dedicated;
    };
    // Paths are compared after they are resolved, so a link and a doubled slash both find event7.
    // A path that leads nowhere marks no device, and the volume keys stay system keys.
    for (const Case &c :
         {Case{"/dev/input/event7", false, true}, Case{"/run/volume-link", false, true}, Case{nullptr, true, true},
          Case{"/dev/input//event7", false, true}, Case{"/run/missing", false, false}, Case{nullptr, false, false}}) {
        FakeKernel k;
        k.plug("/dev/input/event7", volume);
        k.links["/run/volume-link"] = "/dev/input/event7";
        if (c.fixed_link)
            k.links["/dev/input/quendle-volume-keys"] = "/dev/input/event7";
        if (c.env)
            setenv("QUENDLE_VOLUME_KEYS_DEVICE", c.env, 1);
        EventDevices d = EventDevices::create(fake_os());
        d.poll(0.0);
        // Cleared before the first ASSERT, because a failed one leaves the test at once and the
        // variable would stay set for the tests that follow.
        unsetenv("QUENDLE_VOLUME_KEYS_DEVICE");
        ASSERT_EQ(d.devices.size(), 1u);
        EXPECT_EQ(d.devices[0].is_volume_keys, c.dedicated) << (c.env ? c.env : "link");

        k.push("/dev/input/event7", EV_KEY, KEY_VOLUMEUP, 1);
        k.push("/dev/input/event7", EV_KEY, KEY_POWER, 1);
        const EventPoll &p = d.poll(0.5);
        EXPECT_EQ(p.volume_keys_held[0], c.dedicated);
        EXPECT_EQ(p.system_held[SYSTEM_VOLUME_UP], !c.dedicated);
        EXPECT_EQ(p.system_pressed[SYSTEM_VOLUME_UP], !c.dedicated);
        EXPECT_TRUE(p.system_held[SYSTEM_POWER]);
        EXPECT_TRUE(p.system_pressed[SYSTEM_POWER]);
        d.release();
    }
}

// Two limits on the work: no look at the directory until more than 2.0 s have passed since the
// last attempt, and then no listing unless its stamp has changed.
TEST_F(EventDevicesTest, RescansAreThrottledAndFollowTheDirectoryStamp) {
    poll();
    EXPECT_EQ(kernel.dir_stat_calls, 1);
    kernel.plug("/dev/input/event0", gamepad_node("Pad"));
    now += 2.0;
    EXPECT_TRUE(poll().pad_names.empty()) << "2.0 s after the last attempt is not yet due";
    // Before the rescan is due, not even the directory's status is asked for.
    EXPECT_EQ(kernel.dir_stat_calls, 1);
    now += 0.1;
    EXPECT_EQ(poll().pad_names.size(), 1u);
    EXPECT_EQ(kernel.dir_stat_calls, 2);

    // An unchanged stamp costs one status query and no listing, so a new node is not seen...
    kernel.nodes["/dev/input/event1"] = std::make_shared<FakeNode>(gamepad_node("Quiet"));
    EXPECT_EQ(poll_later().pad_names.size(), 1u);
    // ...until the status query fails, which forces a listing.
    kernel.dir_stat_fails = true;
    EXPECT_EQ(poll_later().pad_names.size(), 2u);
    // No real stamp has -1 nanoseconds, so the value marks the stamp as unknown and the next due
    // rescan lists the directory whatever it finds.
    EXPECT_EQ(devices.dir_stamp.nsec, -1);
    kernel.dir_stat_fails = false;
    EXPECT_EQ(kernel.node("/dev/input/event0").open_count, 1) << "open devices are not reopened";
}

// The clock does not move here, so the lost device is noticed by its failed read and not by a
// rescan. The other device's events in the same poll must still come through.
TEST_F(EventDevicesTest, AFailedReadDropsOnlyThatDevice) {
    kernel.plug("/dev/input/event0", gamepad_node("First"));
    kernel.plug("/dev/input/event1", gamepad_node("Second"));
    poll();
    kernel.unplug("/dev/input/event0");
    kernel.push("/dev/input/event1", EV_KEY, BTN_EAST, 1);
    const EventPoll &p = poll();
    EXPECT_EQ(p.pad_names, std::vector<std::string>{"Second"});
    EXPECT_TRUE(p.presses.buttons[idx(PadButton::East)]);
    // Dropping a device also forgets the stamp. Without that, a node returning under an unchanged
    // stamp would not be looked for.
    EXPECT_EQ(devices.dir_stamp.nsec, -1);
    EXPECT_EQ(kernel.open_fds(), 1u);

    // Back under the same name, it is found at the next due rescan even with the same stamp.
    kernel.nodes["/dev/input/event0"] = std::make_shared<FakeNode>(gamepad_node("First again"));
    // A reopened device goes to the end of the list, so the pad that stayed keeps its place in
    // front.
    EXPECT_EQ(poll_later().pad_names, (std::vector<std::string>{"Second", "First again"}));
}

// 101 events wait in one queue with BTN_START last, so a poll that stopped after a single partial
// read would miss it.
TEST_F(EventDevicesTest, LongQueuesAreReadWhole) {
    kernel.plug("/dev/input/event0", gamepad_node("Pad"));
    poll();
    for (int i = 0; i < 100; ++i)
        kernel.push("/dev/input/event0", EV_KEY, BTN_WEST, i % 2);
    kernel.push("/dev/input/event0", EV_KEY, BTN_START, 1);
    const EventPoll &p = poll();
    EXPECT_TRUE(p.presses.buttons[idx(PadButton::West)]);
    EXPECT_TRUE(p.presses.buttons[idx(PadButton::Start)]);
    EXPECT_TRUE(kernel.node("/dev/input/event0").queue.empty());
}

TEST_F(EventDevicesTest, NamesAreText) {
    // The name is cut to 255 bytes first: "Pad ", two bad bytes and a space take 7, which leaves
    // 248 of the 300 letters. Then each byte that is not valid UTF-8 becomes U+FFFD, three bytes
    // long, so the result may be longer than 255.
    FakeNode odd = gamepad_node(std::string("Pad \xFF\xC3 ") + std::string(300, 'x'));
    kernel.plug("/dev/input/event0", odd);
    FakeNode nameless = gamepad_node("ignored");
    // A device whose name cannot be read is still used, with an empty name.
    nameless.name_fails = true;
    kernel.plug("/dev/input/event1", nameless);
    const EventPoll &p = poll();
    ASSERT_EQ(p.pad_names.size(), 2u);
    EXPECT_EQ(p.pad_names[0], "Pad \xEF\xBF\xBD\xEF\xBF\xBD " + std::string(248, 'x'));
    EXPECT_EQ(p.pad_names[1], "");
}

// udev makes a new node root-only and opens it up a moment later, which leaves the directory's stamp as
// it was: a node that could not be opened is tried again at every due rescan, one refused for what it
// is is not, and once nothing failed an unchanged directory costs its one status query again.
TEST_F(EventDevicesTest, NodesThatCouldNotBeOpenedAreTriedAgain) {
    kernel.plug("/dev/input/event0", gamepad_node("Late Pad")).open_error = EACCES;
    kernel.plug("/dev/input/event1", with_keys(named("Keyboard"), {KEY_A}));
    EXPECT_TRUE(poll().pad_names.empty());
    // open_calls counts attempts, failed ones included, whereas open_count at the end of the test
    // counts only the opens that succeeded.
    const int listed_calls = kernel.open_calls;
    EXPECT_TRUE(poll_later().pad_names.empty()) << "still root-only";
    EXPECT_EQ(kernel.open_calls, listed_calls + 1) << "only the node that failed to open is tried again";

    kernel.node("/dev/input/event0").open_error = 0;
    // Allowing the open changes nothing by itself: the node waits for the next due rescan like any
    // other.
    now += 1.0;
    EXPECT_TRUE(poll().pad_names.empty()) << "no rescan is due yet";
    EXPECT_EQ(poll_later().pad_names, std::vector<std::string>{"Late Pad"});

    const int stats = kernel.dir_stat_calls, opens = kernel.open_calls;
    // Nothing failed last time and the stamp is unchanged, so this rescan asks for the status once
    // and opens nothing.
    poll_later();
    EXPECT_EQ(kernel.dir_stat_calls, stats + 1);
    EXPECT_EQ(kernel.open_calls, opens);
    EXPECT_EQ(kernel.node("/dev/input/event0").open_count, 1);
}

// A node with a stick pair and no key at all is the sticks of a console whose buttons are on another
// node. Touchscreens, touchpads, tablets, mice and accelerometers report ABS_X and ABS_Y too and are
// never taken, nor is a node with joystick or mouse buttons, which the window system reads whole.
TEST(EventDevices, WhichAxesNodesAreSticks) {
    // The one thing that tells a case's node from plain sticks. Multitouch sets nothing further,
    // because there the extra axis in the list is the sign.
    enum Sign { None, Touch, Multitouch, Direct, Pointer, Accelerometer, PropsFail, MouseButton, JoystickButton };
    struct Case {
        const char *what;
        std::vector<int> axes;
        Sign sign;
        bool stick;
    };
    // Only a complete pair counts: ABS_X with ABS_RY is half of each stick and is refused. A
    // kernel that cannot report properties is treated as reporting none, so its sticks are still
    // taken.
    for (const Case &c : {
             Case{"adc-joystick", {ABS_X, ABS_Y, ABS_RX, ABS_RY}, None, true},
             Case{"right pair only", {ABS_RX, ABS_RY}, None, true},
             Case{"kernel without EVIOCGPROP", {ABS_X, ABS_Y}, PropsFail, true},
             Case{"one axis", {ABS_X}, None, false},
             Case{"no pair", {ABS_X, ABS_RY}, None, false},
             Case{"touchscreen", {ABS_X, ABS_Y}, Touch, false},
             Case{"multitouch axes", {ABS_X, ABS_Y, ABS_MT_POSITION_X}, Multitouch, false},
             Case{"direct", {ABS_X, ABS_Y}, Direct, false},
             Case{"tablet", {ABS_X, ABS_Y}, Pointer, false},
             Case{"accelerometer", {ABS_X, ABS_Y, ABS_Z}, Accelerometer, false},
             Case{"virtual machine tablet", {ABS_X, ABS_Y}, MouseButton, false},
             Case{"DirectInput pad", {ABS_X, ABS_Y, ABS_RZ}, JoystickButton, false},
         }) {
        FakeKernel k;
        // Gives the sticks a pad to belong to, since sticks alone report nothing, and makes one
        // the device count when the other node is refused.
        k.plug("/dev/input/event0", with_keys(named("gpio-keys"), {BTN_SOUTH}));
        FakeNode node = named(c.what);
        // The axes rest at their maximum, so a node that was taken reads 1 right after opening,
        // without any event.
        for (int axis : c.axes)
            node = with_axis(node, axis, 0, 4096, 32, 4096);
        node.key_bits[BTN_TOUCH] = c.sign == Touch;
        node.key_bits[BTN_LEFT] = c.sign == MouseButton;
        node.key_bits[BTN_TRIGGER] = c.sign == JoystickButton;
        node.props[INPUT_PROP_DIRECT] = c.sign == Direct;
        node.props[INPUT_PROP_POINTER] = c.sign == Pointer;
        node.props[INPUT_PROP_ACCELEROMETER] = c.sign == Accelerometer;
        node.props_fail = c.sign == PropsFail;
        k.plug("/dev/input/event1", node);
        EventDevices d = EventDevices::create(fake_os());
        const EventPoll &p = d.poll(0.0);
        EXPECT_EQ(d.devices.size(), c.stick ? 2u : 1u) << c.what;
        EXPECT_EQ(k.open_fds(), d.devices.size()) << c.what << ": a refused node is closed";
        ASSERT_EQ(p.pad_states.size(), d.devices.size()) << c.what;
        // The last pad is the node under test if it was taken, and otherwise the buttons node,
        // whose sticks read 0. The right pair is read from axis 2, its x.
        const float x = c.axes[0] == ABS_X ? p.pad_states.back().axes[0] : p.pad_states.back().axes[2];
        EXPECT_EQ(x, c.stick ? 1.0f : 0.0f) << c.what;
        d.release();
    }
}

// Sticks alone cannot play, so without a node with buttons they report no pad and the frame goes to
// the window system; a buttons node plugged later takes them in.
TEST_F(EventDevicesTest, SticksJoinTheButtonsNode) {
    kernel.plug("/dev/input/event1",
                with_axis(with_axis(named("adc-joystick"), ABS_X, 0, 4096, 32, 0), ABS_Y, 0, 4096, 32, 2048));
    EXPECT_TRUE(poll().pad_names.empty());
    // Keeping the node open is what lets the buttons node join it later without the sticks being
    // opened again.
    EXPECT_EQ(devices.devices.size(), 1u) << "kept open, waiting for the buttons";
    kernel.plug("/dev/input/event0", with_keys(named("gpio-keys"), {BTN_DPAD_UP}));
    const EventPoll &p = poll_later();
    // Devices stay in the order they were opened, so the sticks on event1 come before the buttons
    // on event0, which were found by a later rescan.
    EXPECT_EQ(p.pad_names, (std::vector<std::string>{"adc-joystick", "gpio-keys"}));
    EXPECT_FLOAT_EQ(p.pad_states[0].axes[0], -1.0f);
    kernel.unplug("/dev/input/event0");
    // Losing the buttons node takes the sticks' pad away in the same poll.
    EXPECT_TRUE(poll().pad_names.empty());
}

// The console rows come before the button table, only for the node they fit: by name, and for a generic
// driver's name by the codes it carries. A code no row names still sets nothing.
TEST(EventDevices, ConsoleRowsGiveExtraCodesTheirMeaning) {
    // The first row fits a gpio-keys node only if it has both codes in the second field; the other
    // row asks for its name alone. In the checks below 4 comes out as Back, 6 as Start and 15 as
    // the left trigger on axis 4.
    const std::vector<ConsoleRow> rows{
        {"gpio-keys", {BTN_SOUTH, BTN_TRIGGER_HAPPY1}, {{BTN_TRIGGER_HAPPY1, 4}, {BTN_TRIGGER_HAPPY2, 15}}},
        {"Only Extras", {}, {{BTN_TRIGGER_HAPPY1, 6}, {BTN_SOUTH, 1}}},
    };
    FakeKernel k;
    k.plug("/dev/input/event0",
           with_keys(named("gpio-keys"), {BTN_SOUTH, BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY2, BTN_TRIGGER_HAPPY3}));
    // Same name but no BTN_SOUTH, so the row does not fit and its extra code sets nothing;
    // BTN_EAST is what makes it a gamepad.
    k.plug("/dev/input/event1", with_keys(named("gpio-keys"), {BTN_EAST, BTN_TRIGGER_HAPPY1}));
    // Its only code has a meaning through the row alone, and that is enough to make the node a
    // gamepad.
    k.plug("/dev/input/event2", with_keys(named("Only Extras"), {BTN_TRIGGER_HAPPY1}));
    k.plug("/dev/input/event3", with_keys(named("Unknown Extras"), {BTN_TRIGGER_HAPPY1}));
    EventDevices d = EventDevices::create(fake_os(), rows);
    d.poll(0.0);
    ASSERT_EQ(d.devices.size(), 3u) << "a node with only codes no row names is no gamepad";
    EXPECT_TRUE(d.devices[2].is_gamepad);

    // Each node gets only the codes it declares. BTN_TRIGGER_HAPPY3 goes to event0 although no row
    // names it, and the comparisons of whole arrays below show that it sets nothing.
    for (const char *path : {"/dev/input/event0", "/dev/input/event1", "/dev/input/event2"})
        for (int code : {BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY2, BTN_TRIGGER_HAPPY3})
            if (k.node(path).key_bits[code])
                k.push(path, EV_KEY, static_cast<uint16_t>(code), 1);
    const EventPoll &p = d.poll(0.1);
    PadState want_press;
    want_press.buttons[idx(PadButton::Back)] = true;  // event0's first extra code
    want_press.axes[4] = 1.0f;                        // event0's second, a trigger
    want_press.buttons[idx(PadButton::Start)] = true; // event2's
    // Presses are gathered from all devices into one state, while pad_states keeps them apart, so
    // the expected value mixes event0's buttons with event2's.
    EXPECT_EQ(p.presses.buttons, want_press.buttons);
    EXPECT_EQ(p.presses.axes, want_press.axes);
    ASSERT_EQ(p.pad_states.size(), 3u);
    EXPECT_TRUE(p.pad_states[0].buttons[idx(PadButton::Back)]);
    EXPECT_FLOAT_EQ(p.pad_states[0].axes[4], 1.0f);
    EXPECT_EQ(p.pad_states[1].buttons, PadState{}.buttons) << "the other gpio-keys node lacks BTN_SOUTH";
    EXPECT_TRUE(p.pad_states[2].buttons[idx(PadButton::Start)]);

    k.push("/dev/input/event0", EV_KEY, BTN_SOUTH, 1);
    k.push("/dev/input/event2", EV_KEY, BTN_TRIGGER_HAPPY1, 0);
    const EventPoll &q = d.poll(0.2);
    EXPECT_TRUE(q.presses.buttons[idx(PadButton::South)]) << "codes the row leaves alone keep the table's meaning";
    EXPECT_FALSE(q.pad_states[2].buttons[idx(PadButton::Start)]);
    d.release();
}
