// From the input frame to the game's command: held buttons, new presses through the latch, and axes.
#include <algorithm>

#include <glm/geometric.hpp>

#include "game/game.hpp"

Controls read_controls(const InputFrame &frame, uint16_t &latch) {
    const ControlState &m = frame.merged;
    auto down = [&](LogicalButton b) { return m.held[index_of(b)] || frame.pressed[index_of(b)]; };
    auto fresh = [&](LogicalButton b) { return down(b) && (latch & (1u << index_of(b))) == 0; };
    auto one = [&](LogicalButton b) { return down(b) ? 1.0f : 0.0f; };

    Controls c;
    if (fresh(LogicalButton::Down) || fresh(LogicalButton::Right))
        c.step = 1;
    else if (fresh(LogicalButton::Up) || fresh(LogicalButton::Left))
        c.step = -1;

    c.move = {m.left[0] + one(LogicalButton::R1) - one(LogicalButton::L1),
              one(LogicalButton::Up) - one(LogicalButton::Down) - m.left[1]};
    const float length = glm::length(c.move);
    if (length > 1.0f)
        c.move /= length;
    c.turn = std::clamp(m.right[0] + one(LogicalButton::Right) - one(LogicalButton::Left), -1.0f, 1.0f);
    c.look = -m.right[1];
    c.fire = down(LogicalButton::A) || down(LogicalButton::R2) || m.r2 > 0.35f;

    c.confirm = fresh(LogicalButton::A);
    c.back = fresh(LogicalButton::B);
    c.repel = fresh(LogicalButton::X) || fresh(LogicalButton::L2);
    c.face = fresh(LogicalButton::Y);
    c.start = fresh(LogicalButton::Start);
    c.select = fresh(LogicalButton::Select);

    uint16_t held = 0;
    for (size_t i = 0; i < LOGICAL_BUTTON_COUNT; ++i)
        if (m.held[i])
            held = static_cast<uint16_t>(held | (1u << i));
    latch = held;
    return c;
}
