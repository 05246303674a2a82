// The fixed data of the game: routes and their waves, the freight blocks, spawn points, bot kinds,
// perks and the tuning of the player's moves.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <glm/vec2.hpp>

// An axis-aligned freight box on the deck: infinitely tall for walking and sight, BLOCK_HEIGHT for the gun.
struct Block {
    float x = 0.0f; // centre
    float z = 0.0f;
    float hx = 0.0f; // half extents
    float hz = 0.0f;
};

struct BotKind {
    int max_hp;
    float height; // of the centre above the deck
    float bob;    // amplitude of the hover
    float size;
    float radius; // body radius for walls and contact
    float keep;   // preferred distance to the player
    float weave;
    float speed;
    int spread;      // volley half-width: 2 * spread + 1 orbs
    float orb_speed; // + 0.34 per route
    float reload;    // seconds between volleys, - 0.09 per route
};

constexpr uint32_t BOSS = 3; // kind of the Zedud Erada
constexpr std::array<BotKind, 4> BOT_KINDS{{
    {55, 0.82f, 0.045f, 1.05f, 0.53f, 2.65f, 0.28f, 2.46f, 0, 5.4f, 2.75f},
    {42, 1.93f, 0.25f, 0.93f, 0.46f, 6.75f, 0.89f, 2.19f, 0, 6.1f, 2.2f},
    {115, 1.05f, 0.05f, 1.32f, 0.69f, 4.75f, 0.49f, 1.64f, 1, 5.7f, 3.05f},
    {900, 2.45f, 0.21f, 2.45f, 1.24f, 7.1f, 0.35f, 1.93f, 2, 6.4f, 1.82f},
}};

// The kinds a wave brings, in spawn order.
// Not "Wave": raylib.h declares a Wave of its own, and the renderer and interface include both.
struct WavePlan {
    std::array<uint32_t, 5> kinds{};
    uint32_t count = 0;
};

struct Route {
    std::array<WavePlan, 4> waves{};
    uint32_t count = 0;
};

constexpr uint32_t ROUTE_COUNT = 3;
constexpr std::array<Route, ROUTE_COUNT> ROUTES{{
    {{{{{0, 0, 1}, 3}, {{0, 1, 0, 1}, 4}, {{2, 0, 1, 0}, 4}}}, 3},
    {{{{{1, 0, 2, 1}, 4}, {{2, 0, 1, 2, 0}, 5}, {{1, 2, 0, 1, 0}, 5}, {{2, 2, 1, 0, 1}, 5}}}, 4},
    {{{{{1, 2, 0, 2, 1}, 5}, {{0, 1, 1, 2, 2}, 5}, {{3, 0, 1}, 3}}}, 3},
}};

// The wave of the Zedud Erada.
constexpr uint32_t BOSS_ROUTE = 2;
constexpr uint32_t BOSS_WAVE = 2;

inline constexpr std::array<Block, 4> QUAY_BLOCKS{{
    {-5.4f, -4.6f, 1.56f, 1.04f},
    {5.9f, -5.7f, 1.32f, 1.12f},
    {-6.45f, 3.1f, 1.13f, 1.45f},
    {5.8f, 3.8f, 1.52f, 1.02f},
}};
inline constexpr std::array<Block, 5> PORT_BLOCKS{{
    {-6.4f, -6.2f, 1.98f, 1.06f},
    {4.6f, -5.0f, 1.06f, 1.66f},
    {-4.65f, 0.7f, 1.15f, 1.3f},
    {7.8f, 1.25f, 1.06f, 1.72f},
    {4.95f, 6.9f, 1.72f, 0.97f},
}};
inline constexpr std::array<Block, 6> REEF_BLOCKS{{
    {-4.4f, -6.3f, 1.08f, 1.12f},
    {4.4f, -6.3f, 1.08f, 1.12f},
    {-7.6f, -0.2f, 1.42f, 0.96f},
    {7.6f, -0.2f, 1.42f, 0.96f},
    {-5.1f, 5.9f, 1.26f, 0.98f},
    {5.1f, 5.9f, 1.26f, 0.98f},
}};
inline constexpr std::array<std::span<const Block>, ROUTE_COUNT> ROUTE_BLOCKS{QUAY_BLOCKS, PORT_BLOCKS, REEF_BLOCKS};

// Ground positions (x, z).
constexpr std::array<glm::vec2, 11> SPAWN_POINTS{{
    {0.0f, -3.0f},
    {-2.0f, -0.4f},
    {2.0f, -0.6f},
    {-8.5f, -9.75f},
    {8.5f, -9.75f},
    {0.0f, -9.6f},
    {10.0f, 0.0f},
    {-10.0f, 0.0f},
    {0.0f, 10.0f},
    {9.0f, 9.8f},
    {-9.0f, 9.8f},
}};

// Indices into Game::perks; the Perk screen after route s offers 2 * s and 2 * s + 1.
constexpr uint32_t RAPID_TIDE = 0;
constexpr uint32_t SHELL_VEST = 1;
constexpr uint32_t HIGH_TIDE = 2;
constexpr uint32_t JET_FINS = 3;
constexpr uint32_t PERK_COUNT = 4;

constexpr float ARENA = 11.95f;      // |x|, |z| limit for the centre of a body of radius 0
constexpr float EYE = 1.42f;         // eye and gun height
constexpr float BLOCK_HEIGHT = 2.1f; // the gun shoots over lower rays
constexpr float WALK_SPEED = 5.05f;
constexpr float PLAYER_RADIUS = 0.42f;
constexpr float DASH_SPEED = 20.0f;
constexpr float DASH_TIME = 0.18f;
constexpr float DASH_COOLDOWN = 1.14f;
constexpr float DASH_COOLDOWN_FINS = 0.63f;
constexpr float DASH_GUARD = 0.29f;
constexpr float TURN_SPEED = 2.58f;
constexpr float FACE_TURN_SPEED = 15.0f;
constexpr float PITCH_SPEED = 1.9f;
constexpr float PITCH_LIMIT = 0.76f;
constexpr float SHOT_INTERVAL = 0.173f;
constexpr float SHOT_INTERVAL_RAPID = 0.124f;
constexpr float SHOT_REACH = 30.0f;
constexpr int SHOT_DAMAGE = 17;
constexpr int SHOT_CRITICAL = 38;
constexpr int BOSS_SHOT_DAMAGE = 11;
constexpr int BOSS_SHOT_CRITICAL = 24;
constexpr float PULSE_REACH = 8.0f;
constexpr int PULSE_DAMAGE = 60;
constexpr int PULSE_DAMAGE_HIGH = 99;
constexpr float PULSE_GUARD = 0.65f;
constexpr float RETURN_SPEED = 19.0f;
constexpr int RETURN_DAMAGE = 66;
constexpr int RETURN_DAMAGE_HIGH = 105;
constexpr int CONTACT_DAMAGE = 14;
constexpr int ORB_DAMAGE = 11; // + 2 per route
constexpr float HURT_GUARD = 0.72f;
constexpr int LETTER_HEAL = 18;
constexpr int LETTER_POINTS = 80;
constexpr float LETTER_ENERGY = 15.0f;
constexpr float LETTER_PULL = 3.6f;
constexpr float LETTER_REACH = 1.2f;
constexpr float LETTER_LIFE = 11.0f;
constexpr float HIT_ENERGY = 3.5f;
constexpr float BREAK_ENERGY = 12.0f;
constexpr float FULL_ENERGY = 100.0f;
constexpr int MAX_CHAIN = 9;
constexpr float CHAIN_TIME = 4.2f;
constexpr float TOAST_TIME = 2.55f;
constexpr float LULL_TIME = 1.55f;
constexpr float WARD_TIME = 3.25f;
constexpr float SLOW_FACTOR = 0.18f;
constexpr float CHARGE_TIME = 0.61f; // a bot with less volley time than this is charging

// Toast messages that call for attention with a Talk cue.
constexpr bool is_alert(uint32_t message) { return message == 4 || message == 5 || message == 6 || message == 9; }
