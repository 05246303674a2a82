// One step of the game: the menu step off Play, and on Play every phase in its fixed order, with the
// player's own moves (turning, pitch, walking, the dash and the aim assist).
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "game/game.hpp"

static void decay(float &timer, float dt) { timer = std::max(timer - dt, 0.0f); }

// `clock` takes real time before either branch, so it runs on in menus and through slow motion.
void Game::update(const Controls &controls, float dt) {
    clock += dt;
    if (screen == Screen::Play)
        play_step(controls, dt);
    else
        menu_step(controls);
}

// Survivors are packed to the front in their old order. `kept` never passes the spark being read,
// so no unread one is overwritten.
static void age_sparks(std::vector<Spark> &fx, float dt) {
    size_t kept = 0;
    for (Spark &s : fx) {
        s.velocity.y -= 11.0f * dt;
        s.pos.x += s.velocity.x * dt;
        s.pos.z += s.velocity.z * dt;
        s.pos.y += s.velocity.y * dt;
        s.life -= dt;
        if (s.pos.y > 0.0f && s.life > 0.0f)
            fx[kept++] = s;
    }
    fx.resize(kept);
}

static void age_pops(std::vector<Pop> &pop, float dt) {
    size_t kept = 0;
    for (Pop &p : pop) {
        p.pos.y += 1.65f * dt;
        p.life -= dt;
        if (p.life > 0.0f)
            pop[kept++] = p;
    }
    pop.resize(kept);
}

// Picks a heading and levels the view; play_step does the turning over the next steps. With no
// bots left, the courier turns about.
void Game::face_threat() {
    pitch = 0.0f;
    if (bots.empty()) {
        turn_to = yaw + std::numbers::pi_v<float>;
        return;
    }
    size_t best = 0;
    float best_cost = 0.0f;
    for (size_t i = 0; i < bots.size(); ++i) {
        // Freight in between costs 30, so a bot in sight at 20 is chosen over a hidden one at 5,
        // which counts as 35.
        const float cost =
            glm::distance(bots[i].at, player) + (blocked(walls, player, bots[i].at, 0.0f) ? 30.0f : 0.0f);
        if (i == 0 || cost < best_cost) {
            best = i;
            best_cost = cost;
        }
    }
    turn_to = angle(bots[best].at - player);
}

void Game::play_step(const Controls &c, float real_dt) {
    // Returns before any timer runs, so the step that pauses changes nothing in the fight.
    if (c.start) {
        screen = Screen::Pause;
        menu = 0;
        cues.push_back(Cue::Tap);
        return;
    }

    float dt = real_dt;
    // Slow motion itself runs out in real time, or it would stretch its own length. The 0.041 of a
    // kill lasts three steps at 60 per second.
    if (slow > 0.0f) {
        slow = std::max(slow - real_dt, 0.0f);
        dt = SLOW_FACTOR * real_dt;
    }

    for (float *timer : {&toast, &reload, &guard, &dash, &dash_cd, &pulse, &hurt, &hit, &muzzle, &chain_time})
        decay(*timer, dt);
    elapsed += dt;
    recoil *= std::exp(-17.0f * dt);
    shake *= std::exp(-14.0f * dt);
    if (chain_time <= 0.0f)
        chain = 0;

    age_sparks(fx, dt);
    age_pops(pop, dt);

    if (c.face)
        face_threat();

    if (turn_to) {
        // The wrapped difference gives the shorter way round. Stick turning is ignored until less
        // than one step's turn is left.
        const float d = wrap(*turn_to - yaw);
        const float most = FACE_TURN_SPEED * dt;
        yaw += std::clamp(d, -most, most);
        if (std::fabs(d) < most)
            turn_to.reset();
    } else {
        yaw += dt * c.turn * TURN_SPEED;
    }

    pitch = std::clamp(pitch + dt * c.look * PITCH_SPEED, -PITCH_LIMIT, PITCH_LIMIT);
    if (std::fabs(c.look) < 0.04f)
        pitch *= std::exp(-3.0f * dt);

    // The first vector is the courier's right: at yaw 0 it is +x, while forward is -z.
    const glm::vec2 w = c.move.x * glm::vec2{std::cos(yaw), std::sin(yaw)} + c.move.y * forward(yaw);

    if (c.back && dash_cd <= 0.0f) {
        // The direction is fixed for the whole dash; without a move command it goes straight
        // ahead.
        dash_dir = glm::dot(w, w) > 0.01f ? w / glm::length(w) : forward(yaw);
        dash = DASH_TIME;
        // The larger value wins, so a dash cannot cut short the longer guard left by a hit.
        guard = std::max(guard, DASH_GUARD);
        dash_cd = perks[JET_FINS] ? DASH_COOLDOWN_FINS : DASH_COOLDOWN;
        cues.push_back(Cue::Dash);
    }

    const glm::vec2 velocity = dash > 0.0f ? dash_dir * DASH_SPEED : w * WALK_SPEED;
    player = slide(walls, player, velocity * dt, PLAYER_RADIUS);

    // Capped at 1, so a long step lands on the target value instead of overshooting it.
    const float k = std::min(10.0f * dt, 1.0f);
    pace += (glm::length(w) - pace) * k;
    stride += dt * pace * 10.0f;

    if (c.fire && !turn_to) {
        if (const std::optional<size_t> t = aim_target()) {
            const Bot &b = bots[*t];
            const glm::vec2 d = b.at - player;
            // Yaw and pitch are each helped just while their own stick axis is near rest, so the
            // aid does not fight the player.
            if (std::fabs(c.turn) < 0.12f)
                yaw += wrap(angle(d) - yaw) * std::min(8.0f * dt, 1.0f);
            if (std::fabs(c.look) < 0.12f) {
                pitch += (std::atan2(b.center().y - EYE, glm::length(d)) - pitch) * k;
                // A bot hovering right over the player must not tip the view past its limit.
                pitch = std::clamp(pitch, -PITCH_LIMIT, PITCH_LIMIT);
            }
        }
    }
    yaw = wrap(yaw);

    if (c.repel && energy >= FULL_ENERGY)
        tide_pulse();
    if (c.fire && reload <= 0.0f && lull <= 0.0f)
        fire_shot();

    // Runs before bot_phase, so a shield raised there keeps its full time until the next step.
    shield_timer(dt);
    bot_phase(dt);
    orb_phase(dt);
    // Skipped at zero health, or a letter could heal a courier who has just fallen.
    if (hp >= 1)
        letter_phase(dt);
    // Looked up again because the phases above move and remove bots, which can leave an earlier
    // index wrong.
    focus = aim_target();

    // Comes before wave_logic, so falling in the same step as the last bot still counts as a loss.
    if (hp < 1) {
        screen = Screen::Lost;
        menu = 0;
        cues.push_back(Cue::Lose);
        if (score > prefs.best) {
            prefs.best = score;
            unsaved = true;
        }
        return;
    }
    wave_logic(dt);
}
