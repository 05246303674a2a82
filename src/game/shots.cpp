// The launcher and the tide pulse: what lies under the crosshair, a shot with its critical window and
// its ray against the freight, and the pulse that sends hostile orbs home.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/game.hpp"

// A shot is decided the instant it is fired. fire_shot asks aim_target for a bot and passes its
// index to strike; without one it traces a ray over the walls just to place the impact. The pulse
// ignores aim and strikes by distance and line of sight. Both leave effects behind in shared
// fields such as shake, impact and cues. Indices refer to positions in bots, so one is good only
// while that list is unchanged.
std::optional<size_t> Game::aim_target() const {
    std::optional<size_t> chosen;
    float best = 0.0f;
    for (size_t i = 0; i < bots.size(); ++i) {
        const Bot &b = bots[i];
        const glm::vec2 d = b.at - player;
        const float dist = glm::length(d);
        const float h = std::fabs(wrap(angle(d) - yaw));
        const float v = std::fabs(std::atan2(b.center().y - EYE, dist) - pitch);
        const float r = std::atan2(b.size() * 0.74f, dist);
        // The tolerance grows as a bot comes closer. A size of 1.05 at distance 5 gives r = 0.154,
        // so the heading may be off by up to 0.289 rad and the pitch by up to 0.404.
        if (v >= r + 0.25f || h >= r + 0.135f)
            continue;
        // The lowest score wins, and heading counts most: 10 units of distance weigh as much as
        // 0.05 rad. The sight line is tested last, just for a bot that would take the lead.
        const float score = dist * 0.005f + h + v * 0.18f;
        if ((!chosen || score < best) && visible(walls, player, b.at)) {
            chosen = i;
            best = score;
        }
    }
    return chosen;
}

void Game::tide_pulse() {
    energy = 0.0f;
    pulse = 0.53f;
    guard = PULSE_GUARD;
    shake = 0.62f;
    cues.push_back(Cue::Pulse);

    bool turned = false;
    for (Orb &o : orbs) {
        // An orb already sent back is left alone, or a second pulse would turn it towards the
        // player again.
        if (o.returned)
            continue;
        o.returned = true;
        const float speed = glm::length(o.dir);
        // This reverses the flight and sets its speed to RETURN_SPEED: (0, 0, 5) is scaled by -3.8
        // to (0, 0, -19). A motionless orb stays so, which avoids dividing by zero.
        o.dir = speed > 0.0f ? o.dir * (-RETURN_SPEED / speed) : glm::vec3{};
        turned = true;
    }
    if (turned)
        say(5);

    const int32_t damage = perks[HIGH_TIDE] ? PULSE_DAMAGE_HIGH : PULSE_DAMAGE;
    // Counting down keeps the indices still to come valid even if strike takes the current bot out
    // of the list.
    for (size_t i = bots.size(); i-- > 0;)
        if (glm::distance(bots[i].at, player) < PULSE_REACH && visible(walls, player, bots[i].at))
            strike(i, damage, true);
}

// Ground distance along the unit direction `dir` at which a ray from `a` enters a block.
static std::optional<float> ray_entry(const Block &w, glm::vec2 a, glm::vec2 dir) {
    // A large finite number replaces the reciprocal of a near-zero component, so a ray parallel to
    // a face never multiplies zero by infinity.
    const float ix = std::fabs(dir.x) < 0.00001f ? 1000000.0f : 1.0f / dir.x;
    const float iz = std::fabs(dir.y) < 0.00001f ? 1000000.0f : 1.0f / dir.y;
    const float t1 = (w.x - w.hx - a.x) * ix;
    const float t2 = (w.x + w.hx - a.x) * ix;
    const float t3 = (w.z - w.hz - a.y) * iz;
    const float t4 = (w.z + w.hz - a.y) * iz;
    const float enter = std::max({std::min(t1, t2), std::min(t3, t4), 0.0f});
    const float leave = std::min(std::max(t1, t2), std::max(t3, t4));
    if (enter <= leave)
        return enter;
    return std::nullopt;
}

void Game::fire_shot() {
    muzzle = 0.093f;
    recoil = 1.0f;
    shake = std::max(shake, 0.095f);
    reload = perks[RAPID_TIDE] ? SHOT_INTERVAL_RAPID : SHOT_INTERVAL;
    cues.push_back(Cue::Fire);

    if (const std::optional<size_t> t = aim_target()) {
        const Bot &b = bots[*t];
        const glm::vec2 d = b.at - player;
        const float dist = glm::length(d);
        const float off = std::fabs(wrap(angle(d) - yaw));
        // Distance times heading error approximates the sideways miss. For size 1.05 the limit is
        // 0.651, or about 0.13 rad at distance 5.
        const bool crit = b.charging() && dist * off < b.size() * 0.62f;
        const glm::vec2 toward = dist > 0.0f ? d / dist : glm::vec2{};
        impact = b.center() - glm::vec3{toward.x, 0.0f, toward.y} * (b.size() * 0.58f);
        if (b.kind != BOSS) {
            strike(*t, crit ? SHOT_CRITICAL : SHOT_DAMAGE, crit);
        } else if (ward > 0.0f) {
            burst(impact, 6, 6.0f, 0x6cdfff);
            cues.push_back(Cue::Hit);
        } else {
            strike(*t, crit ? BOSS_SHOT_CRITICAL : BOSS_SHOT_DAMAGE, crit);
        }
        return;
    }

    const glm::vec2 dir = forward(yaw);
    const float slope = std::tan(pitch);
    float reach = SHOT_REACH;
    // The nearest block low enough to stop the ray wins, judged by the ray's height where it
    // enters. With slope 0.2 an entry at 4.28 is at height 2.28, so the shot passes over.
    for (const Block &w : walls)
        if (const std::optional<float> e = ray_entry(w, player, dir))
            if (*e < reach && EYE + *e * slope < BLOCK_HEIGHT)
                reach = *e;
    // A falling ray meets the deck where its height reaches zero: slope -0.2 gives 7.1.
    if (pitch < 0.0f)
        reach = std::min(reach, -EYE / slope);
    impact = {player.x + dir.x * reach, std::max(EYE + reach * slope, 0.06f), player.y + dir.y * reach};
    if (reach < 29.0f)
        burst(impact, 4, 3.0f, 0x8effff);
}
