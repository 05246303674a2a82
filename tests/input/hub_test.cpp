/*
 * Drives InputHub through whole frames, with a FakeKernel for the event devices and a scripted
 * window layer for fallback pads and keys. The expected frames show the order of sources: event
 * pads first, then window pads, then the keyboard. The fixture clears the script before each test,
 * then releases the hub and checks that its kernel has no descriptor open and saw no bad close. A
 * replaced global operator new lets the last test count allocations made while polling.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fake_kernel.hpp"
#include "lib/hub.hpp"

// Counts heap allocations, so that the per-frame path can be shown to make none. GCC takes the malloc and
// free behind a replaced operator new and delete for a mismatch once they are inlined; they are a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> allocations{0};
// A request for zero bytes is raised to one, because malloc(0) may return null and would then look
// like exhausted memory. The default array form calls this one, so arrays are counted too.
void *operator new(size_t size) {
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// What the window layer reports, with counters that show whether the hub asked for it at all.
struct WindowScript {
    WindowPads pads;
    KeyMask keys = 0;
    int pad_reads = 0;
    int key_reads = 0;
};
// The two functions below receive no context argument, so the script they read has to be
// file-wide.
static WindowScript script;

static void scripted_pads(WindowPads &out, uint8_t &) {
    ++script.pad_reads;
    out.count = script.pads.count;
    for (size_t i = 0; i < out.count; ++i) {
        // Copies into the string's existing storage when that is large enough, so repeated polls
        // of the same name need no allocation here.
        out.pads[i].name.assign(script.pads.pads[i].name);
        out.pads[i].state = script.pads.pads[i].state;
    }
}
static KeyMask scripted_keys() {
    ++script.key_reads;
    return script.keys;
}
constexpr WindowInput SCRIPTED_WINDOW{scripted_pads, scripted_keys};

// The lookup is dereferenced unchecked, so the name must be one that key_index() knows.
static KeyMask key(const char *name) { return key_bit(*key_index(name)); }
static size_t idx(PadButton b) { return static_cast<size_t>(b); }
constexpr size_t A = 4, B = 5;

struct HubTest : testing::Test {
    // Declared before hub and so destroyed after it, which lets the hub's destructor still reach
    // this kernel.
    FakeKernel kernel;
    InputHub hub;

    void SetUp() override { script = WindowScript{}; }
    void open() { hub = InputHub::open_with(fake_os(), SCRIPTED_WINDOW, default_config(), "/nonexistent/leds"); }
    void add_window_pad(const char *name, PadButton held) {
        WindowPad &pad = script.pads.pads[script.pads.count++];
        pad.name = name;
        pad.state.buttons[idx(held)] = true;
    }
    void TearDown() override {
        // The hub member is destroyed only after TearDown, so it is released here before the
        // descriptors are counted.
        hub.release();
        EXPECT_EQ(kernel.open_fds(), 0u);
        EXPECT_EQ(kernel.bad_closes, 0);
    }
};

TEST_F(HubTest, ExactlyOneSourceFeedsAFrame) {
    struct Case {
        bool event_pad;
        bool window_pad;
        std::vector<std::string> pads;
        bool keyboard;
        int pad_reads, key_reads;
    };
    // The read counts prove that lower sources are not even asked: an event pad gives 0 and 0, a
    // window pad alone 1 and 0, and no pad at all 1 and 1.
    for (const Case &c : {Case{true, true, {"Event Pad"}, false, 0, 0}, Case{false, true, {"Window Pad"}, false, 1, 0},
                          Case{false, false, {}, true, 1, 1}}) {
        // A new kernel for each row hides the fixture's one, so a pad plugged in one row is not
        // seen by the next.
        FakeKernel k;
        script = WindowScript{};
        if (c.event_pad)
            k.plug("/dev/input/event0", with_keys(gamepad_node("Event Pad"), {}));
        if (c.window_pad)
            add_window_pad("Window Pad", PadButton::East);
        script.keys = key("Space") | key("KeyW");
        InputHub h = InputHub::open_with(fake_os(), SCRIPTED_WINDOW, default_config(), "/nonexistent/leds");
        // Set after the hub is made but before the first poll, which opens the event device, so
        // the button counts as initial state and not as a press.
        if (c.event_pad)
            k.node("/dev/input/event0").key_state[BTN_EAST] = true; // held when the device opens
        const InputFrame &f = h.poll(5.0);
        EXPECT_EQ(f.pads, c.pads);
        EXPECT_EQ(f.keyboard_active, c.keyboard);
        EXPECT_EQ(script.pad_reads, c.pad_reads);
        EXPECT_EQ(script.key_reads, c.key_reads);
        EXPECT_EQ(f.merged.held, c.keyboard ? f.keyboard_only.held : f.gamepad_only.held);
        EXPECT_TRUE(f.merged.held[A]) << "Space, the window pad's east or nothing";
        EXPECT_EQ(f.merged.held[0], c.keyboard) << "KeyW only counts without a pad";
        EXPECT_FALSE(f.pressed[A]) << "a button already down when its device opened is held, not pressed";
        h.release();
    }
}

TEST_F(HubTest, EventPressesBecomeLogicalPresses) {
    kernel.plug("/dev/input/event0", with_keys(gamepad_node("Pad"), {}));
    open();
    // Opens the device first, so that the presses pushed next arrive as events.
    hub.poll(0.0);
    kernel.push("/dev/input/event0", EV_KEY, BTN_EAST, 1);
    kernel.push("/dev/input/event0", EV_KEY, BTN_MODE, 1);
    kernel.push("/dev/input/event0", EV_KEY, BTN_TR2, 1);
    const InputFrame &f = hub.poll(0.016);
    EXPECT_TRUE(f.pressed[A]);
    EXPECT_TRUE(f.pressed[index_of(LogicalButton::R2)]);
    EXPECT_TRUE(f.merged.held[A]);
    // This pad has no trigger axis; the button alone must read as a full pull.
    EXPECT_FLOAT_EQ(f.merged.r2, 1.0f);
    EXPECT_TRUE(f.guide_held);
    // Nothing is queued for this poll, so the held state has to carry over from the frame before.
    const InputFrame &g = hub.poll(0.033);
    EXPECT_FALSE(g.pressed[A]) << "held, not pressed again";
    EXPECT_TRUE(g.merged.held[A]);
}

TEST_F(HubTest, UnpluggingTheOnlyEventPadFallsBackInTheSamePoll) {
    kernel.plug("/dev/input/event0", with_keys(gamepad_node("Event Pad"), {}));
    add_window_pad("Window Pad", PadButton::South);
    open();
    EXPECT_EQ(hub.poll(0.0).pads, std::vector<std::string>{"Event Pad"});
    // The open descriptor now answers -ENODEV, and the same poll must drop the pad and turn to the
    // window layer.
    kernel.unplug("/dev/input/event0");
    const InputFrame &f = hub.poll(0.016);
    EXPECT_EQ(f.pads, std::vector<std::string>{"Window Pad"});
    EXPECT_TRUE(f.merged.held[B]);
    script.pads.count = 0;
    script.keys = key("Enter");
    const InputFrame &g = hub.poll(0.033);
    EXPECT_TRUE(g.keyboard_active);
    EXPECT_TRUE(g.pads.empty());
    EXPECT_TRUE(g.merged.held[A]);
}

TEST_F(HubTest, RumbleRescanTicks) {
    open();
    EXPECT_TRUE(hub.rumble_devices.rescan_clock.has_value()) << "opening scans once";
    struct Case {
        double gap;
        int ticks;
    };
    // After the reset the first poll scans at once. A second poll 1.9 seconds later is too early,
    // giving 1 tick, while one 2.1 seconds later scans again, giving 2.
    for (const Case &c : {Case{1.9, 1}, Case{2.1, 2}}) {
        hub.rumble_devices.poll_rescan_at.reset();
        int ticks = 0;
        for (double t : {100.0, 100.0 + c.gap}) {
            // The clock moves before each poll, so rescan_clock equals it only if that very poll
            // scanned.
            kernel.clock_ns += 1'000'000;
            hub.poll(t);
            ticks += hub.rumble_devices.rescan_clock == kernel.clock_ns;
        }
        EXPECT_EQ(ticks, c.ticks) << c.gap;
    }
}

TEST_F(HubTest, HubRumblesAndReleasesInOrder) {
    FakeNode motor = gamepad_node("Motor");
    motor.rumble = true;
    kernel.plug("/dev/input/event0", motor);
    open();
    hub.poll(0.0);
    hub.rumble(100, 0.5f, 0.5f);
    EXPECT_EQ(kernel.node("/dev/input/event0").effects.size(), 1u);
    // Leaves only the closes made by release() in the log.
    kernel.log.clear();
    hub.release();
    EXPECT_TRUE(kernel.node("/dev/input/event0").effects.empty());
    EXPECT_EQ(kernel.node("/dev/input/event0").writes.back().value, 0);
    // The event device (opened second, by the first poll) closes before the rumble device.
    EXPECT_EQ(kernel.log, (std::vector<std::string>{"close ro /dev/input/event0", "close rw /dev/input/event0"}));
    EXPECT_EQ(kernel.open_fds(), 0u);
}

// However a hub ends (dropped, released and dropped, moved from, replaced), every descriptor is closed
// exactly once and no effect is left on the pad.
TEST_F(HubTest, EveryWayOutReleasesOnce) {
    FakeNode motor = gamepad_node("Motor");
    motor.rumble = true;
    kernel.plug("/dev/input/event0", motor);
    FakeNode &pad = kernel.node("/dev/input/event0");
    // Opens the pad twice, once for rumble and once for events, and returns the hub with one
    // effect uploaded.
    auto rumbling = [&] {
        InputHub h = InputHub::open_with(fake_os(), SCRIPTED_WINDOW, default_config(), "/nonexistent/leds");
        h.poll(0.0);
        h.rumble(100, 0.5f, 0.5f);
        return h;
    };

    {
        InputHub dropped = rumbling();
        EXPECT_EQ(kernel.open_fds(), 2u);
        EXPECT_EQ(pad.effects.size(), 1u);
    }
    EXPECT_EQ(kernel.open_fds(), 0u) << "dropped without release";
    EXPECT_TRUE(pad.effects.empty());
    EXPECT_EQ(pad.writes.back().value, 0) << "the effect was stopped before it was removed";
    EXPECT_EQ(kernel.log.end()[-2], "close ro /dev/input/event0") << "the event device closes first";
    EXPECT_EQ(kernel.log.end()[-1], "close rw /dev/input/event0");

    {
        InputHub released = rumbling();
        released.release();
        // The second call must find nothing left to do; a repeated close would be counted in
        // bad_closes.
        released.release();
    }
    {
        InputHub first = rumbling();
        InputHub second = std::move(first);
        EXPECT_EQ(kernel.open_fds(), 2u) << "moving hands the devices over";
        // The new hub is complete before the assignment starts, so both hubs briefly hold devices.
        // The old one must remove its own effect and leave the new one in place.
        second = rumbling();
        EXPECT_EQ(kernel.open_fds(), 2u) << "the replaced hub let go of its own";
        EXPECT_EQ(pad.effects.size(), 1u);
    }
    EXPECT_EQ(kernel.open_fds(), 0u);
    EXPECT_TRUE(pad.effects.empty());
    EXPECT_EQ(kernel.bad_closes, 0);
}

TEST_F(HubTest, PollingMakesNoAllocations) {
    // Both names are too long for the usual small-string buffer, so copying one into a fresh
    // string would be counted.
    kernel.plug("/dev/input/event0", with_axis(gamepad_node("A rather long event gamepad name"), ABS_X, 0, 255, 0, 0));
    add_window_pad("A rather long window gamepad name", PadButton::South);
    open();
    struct Phase {
        bool event_pad;
        bool window_pad;
    };
    double now = 0.0;
    for (const Phase &phase : {Phase{true, true}, Phase{false, true}, Phase{false, false}}) {
        if (!phase.event_pad)
            kernel.unplug("/dev/input/event0");
        if (!phase.window_pad)
            script.pads.count = 0;
        // 150 frames at 60 per second last 2.5 seconds, longer than the 2.1 second gap after which
        // a rescan is due. The 300 measured frames last 5 seconds, so rescans are measured as
        // well.
        for (int i = 0; i < 150; ++i, now += 1.0 / 60) // settle, through one rescan, after the change
            hub.poll(now);
        long made = 0;
        for (int i = 0; i < 300; ++i, now += 1.0 / 60) {
            if (phase.event_pad)
                kernel.push("/dev/input/event0", EV_ABS, ABS_X, i % 256);
            // Read after the push, since growing the fake queue may itself allocate.
            const long before = allocations;
            hub.poll(now);
            made += allocations - before;
        }
        EXPECT_EQ(made, 0) << phase.event_pad << phase.window_pad;
    }
}
