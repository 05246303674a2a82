// From the input frame to the game's command: held buttons, new presses through the latch, and axes.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/game.hpp"

// A broken stick or trigger reading (NaN, infinity) counts as rest, so that it never reaches the
// heading, the view or the position.
static float axis(float value) { return std::isfinite(value) ? value : 0.0f; }

Controls read_controls(const InputFrame &frame, uint16_t &latch) {
    const ControlState &m = frame.merged;
    const glm::vec2 left{axis(m.left[0]), axis(m.left[1])};
    const glm::vec2 right{axis(m.right[0]), axis(m.right[1])};
    auto down = [&](LogicalButton b) { return m.held[index_of(b)] || frame.pressed[index_of(b)]; };
    auto fresh = [&](LogicalButton b) { return down(b) && (latch & (1u << index_of(b))) == 0; };
    auto one = [&](LogicalButton b) { return down(b) ? 1.0f : 0.0f; };

    Controls c;
    if (fresh(LogicalButton::Down) || fresh(LogicalButton::Right))
        c.step = 1;
    else if (fresh(LogicalButton::Up) || fresh(LogicalButton::Left))
        c.step = -1;

    c.move = {left.x + one(LogicalButton::R1) - one(LogicalButton::L1),
              one(LogicalButton::Up) - one(LogicalButton::Down) - left.y};
    const float length = glm::length(c.move);
    if (length > 1.0f)
        c.move /= length;
    c.turn = std::clamp(right.x + one(LogicalButton::Right) - one(LogicalButton::Left), -1.0f, 1.0f);
    c.look = -right.y;
    c.fire = down(LogicalButton::A) || down(LogicalButton::R2) || axis(m.r2) > 0.35f;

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
