// The whole state of play and the rules that change it. The renderer, the interface, the audio and
// the autopilot only read a Game; the shell alone empties `cues` and clears `unsaved`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/cue.hpp"
#include "game/tables.hpp"
#include "lib/frame.hpp"

enum class Screen : uint8_t {
    Home = 0,
    Guide = 1,
    Play = 2,
    Pause = 3,
    Perk = 4,
    Lost = 5,
    Won = 6,
};

// Rows of each screen's menu, by Screen value (Play has none).
constexpr std::array<int32_t, 7> MENU_ROWS{3, 1, 1, 5, 2, 2, 1};

// The best score and the four switches the record file keeps.
struct Prefs {
    int32_t best = 0;
    bool chinese = false;
    bool music = true;
    bool sound = true;
    bool motion = true; // camera shake and rumble
};

struct Bot {
    uint32_t kind = 0;   // BOSS is the Zedud Erada
    glm::vec2 at{};      // ground position (x, z)
    glm::vec2 push{};    // knock-back velocity
    int32_t hp = 0;      // removed the moment it falls below 1
    float phase = 0.0f;  // animation phase
    float volley = 0.0f; // time until the next volley
    float flash = 0.0f;  // hit flash
    float age = 0.0f;    // time alive

    const BotKind &info() const { return BOT_KINDS[kind]; }
    glm::vec3 center() const;
    float size() const { return info().size; }
    float radius() const { return info().radius; }
    int32_t max() const { return info().max_hp; }
    bool charging() const { return volley < CHARGE_TIME; }
};

struct Orb {
    glm::vec3 pos{};
    glm::vec3 dir{};       // velocity, units per second
    bool returned = false; // sent back by a tide pulse: hunts bots, never hurts the player
};

struct Spark {
    glm::vec3 pos{};
    glm::vec3 velocity{};
    uint32_t color = 0; // 0xRRGGBB
    float life = 0.0f;
};

// A floating damage number.
struct Pop {
    glm::vec3 pos{};
    int32_t amount = 0;
    float life = 0.41f;
    bool crit = false;
};

struct Letter {
    glm::vec2 pos{};    // ground position (x, z)
    float life = 11.0f; // seconds on the deck before it fades
};

// The game's command for one step, made by read_controls.
struct Controls {
    glm::vec2 move{};     // x = strafe right, y = forward; length at most 1
    float turn = 0.0f;    // positive turns right, towards increasing yaw
    float look = 0.0f;    // positive raises the view
    int32_t step = 0;     // menu movement: -1, 0 or +1
    bool fire = false;    // held
    bool confirm = false; // new presses of A, B, X or L2, Y, START, SELECT
    bool back = false;
    bool repel = false;
    bool face = false;
    bool start = false;
    bool select = false;
};

// Turns the input frame into the game's command; `latch` holds last frame's held buttons, bit n for
// LogicalButton n, and is updated.
Controls read_controls(const InputFrame &frame, uint16_t &latch);

struct Game {
    Screen screen = Screen::Home;
    int32_t menu = 0; // highlighted row of the current screen's menu
    Prefs prefs{};
    uint32_t stage = 0; // route: 0 Sunlit Quay, 1 Mango Port, 2 Star Reef
    uint32_t wave = 0;  // index into ROUTES[stage]
    std::vector<Block> walls;
    std::vector<Bot> bots;
    std::vector<Orb> orbs;
    std::vector<Spark> fx; // bursts never grow it past 88
    std::vector<Letter> letters;
    std::vector<Pop> pop;
    std::vector<Cue> cues;        // raised since the shell last drained it
    std::optional<size_t> focus;  // bot under the crosshair, set at the end of every play step
    std::optional<float> turn_to; // heading being turned to after Face a threat
    glm::vec2 player{0.0f, 8.0f}; // ground position (x, z)
    float yaw = 0.0f;             // heading in [-pi, pi); 0 looks towards -z
    float pitch = 0.0f;           // positive up, within +-0.76
    uint32_t message = 0;         // row of TIPS shown in the toast
    float toast = 0.0f;
    glm::vec2 dash_dir{};
    float dash = 0.0f;
    float dash_cd = 0.0f;
    std::array<bool, PERK_COUNT> perks{}; // Rapid tide, Shell vest, High tide, Jet fins
    float clock = 0.0f;                   // real time on every screen
    float elapsed = 0.0f;                 // play time of the delivery, slowed with the game
    float lull = 0.0f;                    // pause after a cleared wave
    int32_t hp = 100;
    int32_t max_hp = 100;
    int32_t score = 0;
    int32_t route_score = 0; // score and delivered at route start, restored by Retry
    int32_t route_delivered = 0;
    int32_t chain = 0; // destruction chain, 0..9
    float chain_time = 0.0f;
    int32_t delivered = 0;   // bots destroyed in the whole delivery
    float energy = 0.0f;     // tide-pulse energy; 100 is ready
    float pulse = 0.0f;      // tide-pulse ring time
    float hurt = 0.0f;       // hurt flash time
    float hurt_angle = 0.0f; // world heading from the player to what hurt them last
    float guard = 0.0f;      // invulnerability time
    float recoil = 0.0f;
    float shake = 0.0f;
    float slow = 0.0f; // slow-motion time; the game runs at 0.18 of real time meanwhile
    float hit = 0.0f;  // hit-marker time
    bool critical = false;
    float muzzle = 0.0f;
    glm::vec3 impact{}; // where the last shot struck
    float reload = 0.0f;
    float stride = 0.0f; // walk-cycle phase of the held gun's sway
    float pace = 0.0f;   // smoothed walking speed, 0..1
    float ward = 0.0f;   // Zedud Erada shield time left
    uint32_t wards = 0;  // shield phases raised this route
    bool boss_down = false;
    uint32_t seed = 13;
    bool unsaved = false; // prefs changed: the shell writes the record and clears this
    bool quit = false;

    static Game create(const Prefs &prefs);
    // One step of `dt` real seconds.
    void update(const Controls &controls, float dt);

    void start_route(uint32_t route);
    void back_to_port();
    void spawn_wave();
    void say(uint32_t index);
    std::optional<size_t> aim_target() const;
    void strike(size_t index, int32_t amount, bool crit);
    void hurt_player(int32_t amount, glm::vec2 from);
    void win();
    float next_random();
    void burst(glm::vec3 at, int count, float spread, uint32_t color);

    // The phases of a play step, in the order update runs them.
    void play_step(const Controls &controls, float dt);
    void menu_step(const Controls &controls);
    void face_threat();
    void tide_pulse();
    void fire_shot();
    void shield_timer(float dt);
    void bot_phase(float dt);
    void orb_phase(float dt);
    void letter_phase(float dt);
    void wave_logic(float dt);
};

// Ground direction of a heading: (sin a, -cos a).
glm::vec2 forward(float a);
// Heading of a ground vector, the inverse of forward.
float angle(glm::vec2 v);
// The ground part (x, z) of a point.
inline glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }
// An angle brought into [-pi, pi).
float wrap(float a);
// Whether the ground segment a..b passes through a block grown by `grow` on every side.
bool blocked(std::span<const Block> walls, glm::vec2 a, glm::vec2 b, float grow);
// The entry parameter (0..1) of the segment a..b into one grown block, if it enters before b.
std::optional<float> entry(const Block &block, glm::vec2 a, glm::vec2 b, float grow);
inline bool visible(std::span<const Block> walls, glm::vec2 a, glm::vec2 b) { return !blocked(walls, a, b, 0.0f); }
// Moves a body of radius r from p by delta, one axis at a time, stopping at the arena edge and the blocks.
glm::vec2 slide(std::span<const Block> walls, glm::vec2 p, glm::vec2 delta, float r);
