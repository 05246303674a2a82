/*
 * Drives a RumbleDevices set against a fake kernel: tests plug in nodes, call rescan, rumble or
 * release, then read back what the fake recorded as uploads, writes, effects, removals and open
 * descriptors. A rumble goes to every device in the set, so the outcome for each node can be
 * compared after one call. Time comes from the fake too: rumble rescans by itself once two seconds
 * have passed since the last scan, so a test moves clock_ns to bring that about.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "fake_kernel.hpp"
#include "feedback/rumble.hpp"

static FakeNode rumble_node(const char *name) {
    FakeNode node = gamepad_node(name);
    node.rumble = true;
    return node;
}

// Members are built in order and destroyed in reverse, so the fake kernel exists before the set is
// created and outlives it.
struct RumbleTest : testing::Test {
    FakeKernel kernel;
    RumbleDevices set = RumbleDevices::create(fake_os());

    // Runs after each fixture test, also one that has already called release, so release must work
    // on an empty set. The count then shows any descriptor that was left open.
    void TearDown() override {
        set.release();
        EXPECT_EQ(kernel.open_fds(), 0u);
    }
};

TEST(Rumble, Magnitudes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float magnitude;
        uint16_t want;
    };
    // With 65535 as full scale, 0.5 gives 32767.5 and 0.25 gives 16383.75, expected as 32768 and
    // 16384. Finite values above 1 are capped, but infinity and NaN count as no rumble at all.
    for (const Case &c : {Case{0.5f, 32768}, Case{1.7f, 65535}, Case{1.0f, 65535}, Case{-0.2f, 0}, Case{0.0f, 0},
                          Case{nan, 0}, Case{inf, 0}, Case{0.25f, 16384}})
        EXPECT_EQ(rumble_magnitude(c.magnitude), c.want) << c.magnitude;
}

TEST_F(RumbleTest, FindsOnlyRumbleNodesOpenedReadWrite) {
    kernel.plug("/dev/input/event0", gamepad_node("Plain"));
    kernel.plug("/dev/input/event1", rumble_node("Motor"));
    set.rescan();
    ASSERT_EQ(set.devices.size(), 1u);
    EXPECT_EQ(set.devices[0].path, "/dev/input/event1");
    // The node without motors must have been closed again, or two descriptors would be open here.
    EXPECT_EQ(kernel.open_fds(), 1u);

    set.rumble(120, 0.5f, 0.0f);
    const FakeNode &node = kernel.node("/dev/input/event1");
    ASSERT_EQ(node.uploads.size(), 1u);
    EXPECT_EQ(node.uploads[0].type, FF_RUMBLE);
    EXPECT_EQ(node.uploads[0].replay.length, 120);
    EXPECT_EQ(node.uploads[0].u.rumble.strong_magnitude, 32768);
    EXPECT_EQ(node.uploads[0].u.rumble.weak_magnitude, 0);
    ASSERT_EQ(node.writes.size(), 1u) << "the play record needs a writable descriptor";
    EXPECT_EQ(node.writes[0].type, EV_FF);
    EXPECT_EQ(node.writes[0].value, 1);
}

TEST_F(RumbleTest, UpdatesOneEffectAndStops) {
    kernel.plug("/dev/input/event0", rumble_node("Motor"));
    set.rescan();
    FakeNode &node = kernel.node("/dev/input/event0");
    // The length field has 16 bits: 70000 has to be capped at 65535, as plain truncation would
    // leave 4464.
    set.rumble(70000, 1.7f, 0.3f);
    set.rumble(50, 0.2f, 0.2f);
    ASSERT_EQ(node.uploads.size(), 2u);
    EXPECT_EQ(node.uploads[0].id, 0);
    EXPECT_EQ(node.uploads[0].replay.length, 65535);
    EXPECT_EQ(node.uploads[0].u.rumble.strong_magnitude, 65535);
    EXPECT_EQ(node.uploads[1].id, 0) << "the second rumble updates the same effect";
    EXPECT_EQ(node.effects.size(), 1u);

    set.rumble(100, -0.2f, 0.0f); // nothing positive: stop
    // A stop uploads nothing: it writes a play record with value 0, then removes the effect from
    // the device.
    EXPECT_EQ(node.uploads.size(), 2u);
    EXPECT_TRUE(node.effects.empty());
    EXPECT_EQ(node.writes.back().value, 0);
    EXPECT_FALSE(set.devices[0].has_effect);

    // Starts an effect again, so that the zero duration below has something to stop although its
    // magnitudes are positive.
    set.rumble(80, 0.4f, 0.0f);
    set.rumble(0, 1.0f, 1.0f); // zero duration: stop
    EXPECT_TRUE(node.effects.empty());
    const size_t writes = node.writes.size();
    set.rumble(0, 1.0f, 1.0f);
    EXPECT_EQ(node.writes.size(), writes) << "a second stop finds nothing to stop";
}

TEST_F(RumbleTest, UploadFallbacksAndUnpluggedDevices) {
    kernel.plug("/dev/input/event0", rumble_node("Forgetful"));
    kernel.plug("/dev/input/event1", rumble_node("Leaving"));
    kernel.plug("/dev/input/event2", rumble_node("Busy"));
    set.rescan();
    set.rumble(100, 1.0f, 1.0f);
    FakeNode &forgetful = kernel.node("/dev/input/event0");
    FakeNode &busy = kernel.node("/dev/input/event2");

    forgetful.effects.clear(); // the kernel lost the effect: updating fails, a fresh upload works
    kernel.node("/dev/input/event1").upload_errors = {ENODEV};
    // Two errors are needed to leave this device without an effect: one for the update and one for
    // the fresh upload tried after it.
    busy.upload_errors = {EIO, ENOSPC};
    set.rumble(100, 1.0f, 1.0f);

    // One upload from the first rumble and one from the fresh attempt; the failed update in
    // between is not recorded.
    EXPECT_EQ(forgetful.uploads.size(), 2u);
    EXPECT_EQ(forgetful.removed, std::vector<int>{0});
    EXPECT_TRUE(set.devices[0].has_effect);
    // The stale id 0 was removed first, and the fresh upload got the next id.
    EXPECT_EQ(set.devices[0].effect_id, 1);
    ASSERT_EQ(set.devices.size(), 2u) << "the ENODEV device is dropped, the busy one stays";
    EXPECT_EQ(set.devices[1].path, "/dev/input/event2");
    EXPECT_FALSE(set.devices[1].has_effect);
    // No real timestamp has -1 nanoseconds, so this stamp cannot match the directory's. Without it
    // the unchanged directory would pass for already listed and the dropped node would stay lost.
    EXPECT_EQ(set.dir_stamp.nsec, -1) << "the next rescan lists the directory again";

    // The next rumble after two seconds rescans: the dropped node is still there and comes back.
    kernel.clock_ns += 2'000'000'000;
    set.rumble(100, 1.0f, 1.0f);
    EXPECT_EQ(set.devices.size(), 3u);
    // The busy device kept its descriptor and plays again once its queued errors are used up.
    EXPECT_EQ(busy.uploads.size(), 2u);
}

TEST_F(RumbleTest, RescanDropsReplacedNodes) {
    FakeNode first = rumble_node("Pad");
    // Path and name are the same for both nodes, so only the inode number tells the replacement
    // from the first.
    first.ino = 10;
    kernel.plug("/dev/input/event0", first);
    set.rescan();
    set.rumble(100, 1.0f, 0.0f);
    // Keeps hold of the first node, whose records are still needed after the second has taken over
    // its path.
    const auto old_node = kernel.nodes.at("/dev/input/event0");

    FakeNode second = rumble_node("Pad");
    second.ino = 11; // unplugged and plugged again between two rescans
    kernel.plug("/dev/input/event0", second);
    set.rescan();
    ASSERT_EQ(set.devices.size(), 1u);
    EXPECT_EQ(set.devices[0].ino, 11u);
    EXPECT_FALSE(set.devices[0].has_effect);
    EXPECT_EQ(old_node->removed, std::vector<int>{0}) << "the old effect was stopped and removed";
    EXPECT_EQ(kernel.open_fds(), 1u);
    EXPECT_EQ(kernel.node("/dev/input/event0").open_count, 1);
}

TEST_F(RumbleTest, RumbleRescansEveryTwoWholeSeconds) {
    set.rescan();
    const int64_t start = kernel.clock_ns;
    kernel.plug("/dev/input/event0", rumble_node("Late"));
    // One nanosecond short of the interval. This rumble must also leave rescan_clock alone, or the
    // next one would see only 1 ns gone by and not rescan.
    kernel.clock_ns = start + 1'999'999'999;
    set.rumble(100, 1.0f, 0.0f);
    EXPECT_TRUE(set.devices.empty());
    kernel.clock_ns = start + 2'000'000'000;
    set.rumble(100, 1.0f, 0.0f);
    EXPECT_EQ(set.devices.size(), 1u);
    EXPECT_EQ(set.rescan_clock, kernel.clock_ns);
}

TEST_F(RumbleTest, ReleaseStopsRemovesAndCloses) {
    kernel.plug("/dev/input/event0", rumble_node("Pad"));
    kernel.plug("/dev/input/event1", rumble_node("Idle"));
    set.rescan();
    set.rumble(100, 1.0f, 0.0f);
    set.rumble(0, 0.0f, 0.0f);
    // Starts the effect anew after a stop, so release meets a device that is playing.
    set.rumble(100, 0.0f, 1.0f);
    // The rumbles above reached this device as well, so its flag and its recorded writes are reset
    // by hand. Release must then write nothing to it.
    set.devices[1].has_effect = false; // as if it never rumbled
    kernel.node("/dev/input/event1").writes.clear();
    set.release();
    EXPECT_EQ(kernel.node("/dev/input/event0").writes.back().value, 0);
    EXPECT_TRUE(kernel.node("/dev/input/event0").effects.empty());
    EXPECT_TRUE(kernel.node("/dev/input/event1").writes.empty());
    EXPECT_EQ(kernel.open_fds(), 0u);
}

// The motors of a node that udev has not opened up yet are found at a later rescan of either path,
// though the directory's stamp did not change; once found, a rescan tries nothing.
TEST_F(RumbleTest, NodesThatCouldNotBeOpenedAreTriedAgain) {
    kernel.plug("/dev/input/event0", rumble_node("Late Pad")).open_error = EACCES;
    kernel.plug("/dev/input/event1", gamepad_node("No Motor"));
    set.rescan();
    // The node is still refused here; a repeated failure must neither add a device nor end the
    // retries.
    set.rescan();
    EXPECT_TRUE(set.devices.empty());

    kernel.node("/dev/input/event0").open_error = 0;
    kernel.clock_ns += 2'000'000'000;
    set.rumble(100, 1.0f, 0.0f);
    ASSERT_EQ(set.devices.size(), 1u);
    EXPECT_EQ(kernel.node("/dev/input/event0").uploads.size(), 1u) << "the rumble that found it plays on it";

    // By now one node is open and the other is known to have no motors, so neither may be opened
    // again.
    const int opens = kernel.open_calls;
    set.rescan();
    EXPECT_EQ(kernel.open_calls, opens);
}
