// Sunlit Quay's islands and the seaside town standing on them, shared by the builder and its checks.
#pragma once

#include <array>
#include <cstdint>

namespace quay {

struct Isle {
    float x, top, z, radius_x, radius_z;
};
// The lighthouse island first, then the town's two northern and two southern islands, then two palm islands.
constexpr std::array<Isle, 7> ISLES{{
    {-10.4f, 1.02f, -20.2f, 4.4f, 4.1f},
    {12.0f, 1.0f, -22.2f, 7.6f, 5.2f},
    {21.4f, 1.0f, -24.2f, 5.6f, 5.0f},
    {-13.6f, 1.0f, 24.2f, 7.6f, 5.6f},
    {-4.4f, 1.0f, 24.6f, 4.8f, 4.8f},
    {22.6f, 0.8f, 11.4f, 3.6f, 3.0f},
    {-23.4f, 0.8f, -4.6f, 3.6f, 3.2f},
}};

// The town's houses stand on the island tops at this height, their walls sunk this far into the ground.
constexpr float HOUSE_GROUND = 1.0f;
constexpr float HOUSE_SINK = 0.45f;

struct House {
    float x, z, width, depth, height;
    uint32_t walls;
    float front; // +1: the door looks towards +z (the northern houses face the deck), -1 towards -z
};
constexpr uint32_t HOUSE_CREAM = 0xFFF1CA, HOUSE_YELLOW = 0xFFD36E, HOUSE_PEACH = 0xFFB48C;
// Two rows on each side, the low houses in front; every corner stands on an island top, clear of its neighbours.
constexpr std::array<House, 12> HOUSES{{
    {9.2f, -20.4f, 3.6f, 3.2f, 3.8f, HOUSE_YELLOW, 1},
    {11.0f, -24.2f, 4.6f, 3.4f, 6.6f, HOUSE_CREAM, 1},
    {13.4f, -20.0f, 3.5f, 3.0f, 4.4f, HOUSE_PEACH, 1},
    {15.8f, -24.4f, 4.2f, 3.4f, 5.2f, HOUSE_CREAM, 1},
    {22.3f, -25.5f, 5.6f, 3.6f, 7.0f, HOUSE_YELLOW, 1},
    {21.4f, -21.7f, 3.5f, 2.8f, 3.5f, HOUSE_PEACH, 1},
    {-16.0f, 22.2f, 4.0f, 3.2f, 4.6f, HOUSE_CREAM, -1},
    {-12.2f, 25.8f, 5.2f, 3.6f, 6.8f, HOUSE_PEACH, -1},
    {-11.0f, 21.8f, 3.6f, 3.0f, 3.6f, HOUSE_YELLOW, -1},
    {-17.0f, 25.6f, 3.8f, 3.0f, 5.4f, HOUSE_YELLOW, -1},
    {-4.8f, 22.8f, 4.4f, 3.2f, 5.0f, HOUSE_CREAM, -1},
    {-4.1f, 26.7f, 3.6f, 3.0f, 4.0f, HOUSE_PEACH, -1},
}};

} // namespace quay
