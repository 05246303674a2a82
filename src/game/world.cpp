// Shared geometry of the deck: headings, sight lines through the freight blocks and sliding bodies.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/game.hpp"

// Headings and positions share one convention: heading 0 faces -z, positive angles turn towards
// +x, and a vec2's y holds the world z. The functions forward and angle are inverses under it.
// Sight tests go from blocked to entry, which measures along the segment as a fraction, while
// slide handles movement one axis at a time.
glm::vec2 forward(float a) { return {std::sin(a), -std::cos(a)}; }

float angle(glm::vec2 v) { return std::atan2(v.x, -v.y); }

float wrap(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    // The remainder keeps the sign of its dividend, hence the correction below. The result lies in
    // [-pi, pi): 3.5 becomes about -2.783.
    float r = std::fmod(a + pi, 2.0f * pi);
    if (r < 0.0f)
        r += 2.0f * pi;
    return r - pi;
}

static float inverse(float d) { return std::fabs(d) < 0.00001f ? 1000000.0f : 1.0f / d; }

std::optional<float> entry(const Block &block, glm::vec2 a, glm::vec2 b, float grow) {
    const glm::vec2 d = b - a;
    const float ix = inverse(d.x);
    const float iz = inverse(d.y);
    const float t1 = ((block.x - block.hx - grow) - a.x) * ix;
    const float t2 = ((block.x + block.hx + grow) - a.x) * ix;
    const float t3 = ((block.z - block.hz - grow) - a.y) * iz;
    const float t4 = ((block.z + block.hz + grow) - a.y) * iz;
    const float enter = std::max({std::min(t1, t2), std::min(t3, t4), 0.0f});
    const float leave = std::min(std::max(t1, t2), std::max(t3, t4));
    // A block counts only if it is entered before b. From (0, 3.8), a block whose near face is at
    // x = 4.28 gives 0.428 towards x = 10, but nothing towards x = 4. Starting inside gives 0.
    if (enter <= leave && enter < 1.0f)
        return enter;
    return std::nullopt;
}

bool blocked(std::span<const Block> walls, glm::vec2 a, glm::vec2 b, float grow) {
    for (const Block &block : walls)
        if (entry(block, a, b, grow))
            return true;
    return false;
}

glm::vec2 slide(std::span<const Block> walls, glm::vec2 p, glm::vec2 delta, float r) {
    const float bound = ARENA - r;
    float x = std::clamp(p.x + delta.x, -bound, bound);
    for (const Block &w : walls) {
        // Only walls overlapping the body's z range can stop its x movement. The small tolerance
        // lets a body that merely touches a face slide along it.
        if (std::fabs(p.y - w.z) >= w.hz + r - 0.0001f)
            continue;
        // The starting side decides the limit, so a long step cannot jump through a wall. A body
        // already inside matches neither side and is not held.
        if (p.x <= w.x - w.hx - r + 0.0001f)
            x = std::min(x, w.x - w.hx - r);
        else if (p.x >= w.x + w.hx + r - 0.0001f)
            x = std::max(x, w.x + w.hx + r);
    }
    // The second pass tests against the new x, so the two moves together cannot cut into a corner.
    float z = std::clamp(p.y + delta.y, -bound, bound);
    for (const Block &w : walls) {
        if (std::fabs(x - w.x) >= w.hx + r - 0.0001f)
            continue;
        if (p.y <= w.z - w.hz - r + 0.0001f)
            z = std::min(z, w.z - w.hz - r);
        else if (p.y >= w.z + w.hz + r - 0.0001f)
            z = std::max(z, w.z + w.hz + r);
    }
    return {x, z};
}
