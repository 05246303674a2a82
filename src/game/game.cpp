// A fresh game, the start of a route, the way back to port, and the small tools every rule shares.
#include <cmath>

#include "game/fatal.hpp"
#include "game/game.hpp"

glm::vec3 Bot::center() const {
    const BotKind &k = info();
    return {at.x, k.height + k.bob * std::sin(3.0f * phase), at.y};
}

Game Game::create(const Prefs &prefs) {
    Game g;
    g.prefs = prefs;
    // Room for the busiest fights, so that a play step never allocates.
    g.walls.reserve(8);
    g.bots.reserve(16);
    g.orbs.reserve(64);
    g.fx.reserve(90);
    g.letters.reserve(16);
    g.pop.reserve(32);
    g.cues.reserve(64);
    return g;
}

// Score, delivered count and perks carry over from the route before; the state of the fight starts
// anew. An index past the last route aborts.
void Game::start_route(uint32_t route) {
    if (route >= ROUTE_COUNT)
        fatal("start_route: no such route");
    screen = Screen::Play;
    boss_down = false;
    wards = 0;
    ward = 0.0f;
    menu = 0;
    // Taken before anything is earned on this route, so that Retry can put both back.
    route_score = score;
    route_delivered = delivered;
    stage = route;
    wave = 0;
    const std::span<const Block> blocks = ROUTE_BLOCKS[route];
    walls.assign(blocks.begin(), blocks.end());

    bots.clear();
    orbs.clear();
    fx.clear();
    letters.clear();
    pop.clear();
    focus.reset();
    turn_to.reset();
    player = {0.0f, 8.0f};
    yaw = 0.0f;
    pitch = 0.0f;
    dash = 0.0f;
    dash_cd = 0.0f;
    lull = 0.0f;
    // A vest has to be in `perks` before this call to count, which is why menu_step sets the perk
    // first.
    max_hp = perks[SHELL_VEST] ? 140 : 100;
    hp = max_hp;
    chain = 0;
    chain_time = 0.0f;
    energy = route == 0 ? 50.0f : FULL_ENERGY;
    pulse = 0.0f;
    hurt = 0.0f;
    guard = 0.0f;
    recoil = 0.0f;
    shake = 0.0f;
    slow = 0.0f;
    hit = 0.0f;
    muzzle = 0.0f;
    reload = 0.17f;

    spawn_wave();
    say(route);
    cues.push_back(Cue::Start);
}

// Rebuilds the whole game, so score, perks and waiting cues are gone. `unsaved` is carried over
// because a change of prefs not yet written would otherwise never reach the record.
void Game::back_to_port() {
    const bool keep_unsaved = unsaved;
    const float keep_clock = clock;
    *this = Game::create(prefs);
    unsaved = keep_unsaved;
    clock = keep_clock;
    cues.push_back(Cue::Tap);
}

// Repeating an alert that is still on show restarts its time without another Talk cue.
void Game::say(uint32_t index) {
    if (is_alert(index) && (message != index || toast <= 0.0f))
        cues.push_back(Cue::Talk);
    message = index;
    toast = TOAST_TIME;
}

// The seed wraps modulo 2^32. Its upper 24 bits fit a float exactly, so the result is at least 0
// and below 1.
float Game::next_random() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
}

// Sparks beyond the cap are dropped, which keeps the list within the 90 reserved in create.
// Vertical speed runs from -0.25 to 0.75 of `spread`, so most sparks fly upwards.
void Game::burst(glm::vec3 at, int count, float spread, uint32_t color) {
    constexpr size_t CAP = 88;
    for (int i = 0; i < count && fx.size() < CAP; ++i) {
        const float r1 = next_random();
        const float r2 = next_random();
        const float r3 = next_random();
        const float r4 = next_random();
        fx.push_back(
            {at, {(r1 - 0.5f) * spread, (r2 - 0.25f) * spread, (r3 - 0.5f) * spread}, color, 0.18f + 0.33f * r4});
    }
}
