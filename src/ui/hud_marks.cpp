// The markers of the HUD that follow the world: they read the scene's projection of the last frame.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/game.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/raylib_side.hpp"
#include "ui/toolkit.hpp"

std::optional<glm::vec2> project(const Ui &ui, const Painter &scene, glm::vec3 point) {
    std::optional<glm::vec2> at = scene.project(point);
    if (!at)
        return std::nullopt;
    // The scene answers in fractions of the view, so (0.5, 0.5) becomes the middle of the canvas
    // whatever its size.
    return *at * glm::vec2(ui.width, ui.height);
}

static void damage_flash(const Ui &ui, const Game &game, glm::vec2 c) {
    // The flash is opaque while hurt is 0.85 or more and fades below that: 0.2 gives an alpha of
    // 60.
    uint8_t a = saturate(game.hurt * 300.0f);
    float band = ui.height * 0.23f * ui.scale;
    int w = static_cast<int>(ui.width * ui.scale);
    DrawRectangleGradientV(0, 0, w, static_cast<int>(band), color(CORAL, a), color(CORAL, 0));
    // The lower band swaps the two colours, so both bands are strongest at the screen's edge and
    // clear towards the middle.
    DrawRectangleGradientV(0, static_cast<int>(ui.height * ui.scale - band), w, static_cast<int>(band), color(CORAL, 0),
                           color(CORAL, a));
    // Taking the yaw off turns the world angle of the hit into a direction on the canvas. The mark
    // is a 36-unit bar lying across that direction, 74 units from the centre.
    glm::vec2 i = forward(game.hurt_angle - game.yaw);
    dash(ui, c + i * 74.0f - perp(i) * 18.0f, c + i * 74.0f + perp(i) * 18.0f, 6.0f, CORAL, 233);
}

static void shots(const Ui &ui, const Game &game, const Painter &scene) {
    for (const Orb &orb : game.orbs) {
        std::optional<glm::vec2> at = project(ui, scene, orb.pos);
        // A shot behind the eye, or one that fails the visibility test against the walls, gets no
        // mark.
        if (!at || !visible(game.walls, game.player, flat(orb.pos)))
            continue;
        uint32_t tint = orb.returned ? AQUA : CORAL;
        float r = shot_radius(glm::distance(game.player, flat(orb.pos)));
        disk(ui, *at, r, tint, 70);
        // The tail ends at a world point slightly back along the shot's path, so perspective sets
        // its length. If that point is behind the eye, only the disk is drawn.
        if (std::optional<glm::vec2> tail = project(ui, scene, orb.pos - orb.dir * 0.066f))
            dash(ui, *at, *tail, r * 0.55f, tint, 138);
    }
}

static void sparks(const Ui &ui, const Game &game, const Painter &scene) {
    for (const Spark &spark : game.fx) {
        std::optional<glm::vec2> head = project(ui, scene, spark.pos);
        // The tail is where the spark would have been 0.033 time units earlier at its present
        // velocity, so faster sparks leave longer streaks.
        std::optional<glm::vec2> tail = project(ui, scene, spark.pos - spark.velocity * 0.033f);
        // Both ends must lie before the eye. The streak thins as life runs out: 0.25 gives 2.5
        // units, and it stays between 1 and 4.
        if (head && tail)
            dash(ui, *head, *tail, std::clamp(spark.life * 10.0f, 1.0f, 4.0f), spark.color, 245);
    }
}

static void boss_bar(const Ui &ui, const Game &game, const Bot &bot, glm::vec2 c) {
    stripe(ui, c.x - 131.0f, 51.0f, 262.0f, 31.0f, INK, 224);
    // While the ward holds, the shield prompt replaces the boss's name and a thin line shows the
    // time left: half of WARD_TIME leaves 121 of its 242 units. The health bar below is drawn in
    // both cases.
    if (game.ward > 0.0f) {
        center(ui, ui.prompt(BOSS_SHIELD).c_str(), 63.0f, 16.0f, 220.0f, AQUA);
        panel(ui, c.x - 121.0f, 51.0f, 242.0f * std::min(game.ward / WARD_TIME, 1.0f), 2.0f, AQUA, 250);
    } else {
        center(ui, ui.pick(BOSS_NAME), 63.0f, 16.0f, 220.0f, PAPER);
    }
    panel(ui, c.x - 121.0f, 74.0f, 242.0f, 5.0f, 0x534155, 255);
    panel(ui, c.x - 121.0f, 74.0f, 242.0f * bar_fraction(bot.hp, bot.max()), 5.0f, CORAL, 255);
}

static void shield_ring(const Ui &ui, const Game &game, const Bot &bot, glm::vec2 at) {
    float r = shield_ring_radius(ui.height, glm::distance(bot.at, game.player)) * ui.scale;
    // fmod keeps the sign of the clock, so a negative turn is brought back into 0 to 360: -72
    // becomes 288.
    float turn = std::fmod(game.clock * 72.0f, 360.0f);
    if (turn < 0.0f)
        turn += 360.0f;
    for (int part = 0; part < 6; ++part) {
        // Six arcs of 52 degrees start 60 degrees apart, which leaves 8-degree gaps that show the
        // rotation.
        float start = part * 60.0f + turn;
        // raylib draws in pixels, so the centre is scaled here; r was scaled already and must not
        // be scaled twice.
        DrawRing(point(at.x * ui.scale, at.y * ui.scale), r, r + 3.0f * ui.scale, start, start + 52.0f, 7,
                 color(AQUA, 220));
    }
}

static void chevron(const Ui &ui, const Game &game, const Bot &bot, glm::vec2 c) {
    // The bot's bearing is taken relative to the yaw, as in damage_flash, so the arrow points the
    // way the player should turn.
    glm::vec2 d = forward(angle(bot.at - game.player) - game.yaw);
    glm::vec2 p = c + d * 123.0f;
    uint32_t tint = bot.charging() ? CORAL : GOLD;
    for (float side : {-1.0f, 1.0f}) {
        // Each arm runs from the tip 9 units back and 6 to one side. Its wider ink stroke goes
        // first and shows as an outline.
        glm::vec2 end = p - d * 9.0f + perp(d) * side * 6.0f;
        dash(ui, p, end, 5.0f, INK, 172);
        dash(ui, p, end, 2.5f, tint, 255);
    }
}

// Draws every bot's marks and returns where the crosshair goes: the aimed-at bot, or the centre. The boss
// bar comes after all of them, so the boss's own shield ring and warning never cut through its name.
static glm::vec2 enemies(const Ui &ui, const Game &game, const Painter &scene, glm::vec2 c) {
    // The crosshair rests at the centre unless the focused bot is shown; a focused bot that is
    // hidden or off to the side does not move it.
    glm::vec2 target = c;
    for (size_t index = 0; index < game.bots.size(); ++index) {
        const Bot &bot = game.bots[index];
        glm::vec3 middle = bot.center();
        // The pip and the warning hang from a point above the bot's middle, raised in the world so
        // that the gap shrinks with distance.
        glm::vec3 head = middle + glm::vec3(0.0f, bot.size() * 0.95f, 0.0f);
        bool boss = bot.kind == BOSS;
        bool main = game.focus == index;
        std::optional<glm::vec2> at = project(ui, scene, middle);
        BotMark how = bot_mark(at, ui.width, visible(game.walls, game.player, bot.at));
        if (how == BotMark::Chevron)
            chevron(ui, game, bot, c);
        if (how != BotMark::Shown)
            continue;
        if (boss && game.ward > 0.0f)
            shield_ring(ui, game, bot, *at);
        if (main)
            target = *at;
        // The middle can be in front of the eye while this higher point is not, so it needs its
        // own check.
        std::optional<glm::vec2> mark = project(ui, scene, head);
        if (!mark)
            continue;
        if (shows_pip(boss, bot.hp, bot.max(), main, bot.charging())) {
            panel(ui, mark->x - 19.0f, mark->y - 4.0f, 38.0f, 6.0f, INK, 222);
            // The fill sits 1 unit inside the 38 by 6 backing, which leaves a dark border.
            panel(ui, mark->x - 18.0f, mark->y - 3.0f, 36.0f * bar_fraction(bot.hp, bot.max()), 4.0f,
                  bot.charging() ? CORAL : GOLD, 255);
        }
        if (bot.charging()) {
            big(ui, "!", mark->x - 5.0f, mark->y - 16.0f, 24.0f, 14.0f, CORAL);
            // The warning disk breathes between 10 and 16 units in radius.
            disk(ui, *at, 13.0f + 3.0f * std::sin(game.clock * 23.0f), CORAL, 76);
        }
    }
    for (const Bot &bot : game.bots)
        if (bot.kind == BOSS)
            boss_bar(ui, game, bot, c);
    return target;
}

static void tracer(const Ui &ui, const Game &game, const Painter &scene, glm::vec2 c) {
    // The muzzle sits right of and below the centre by shares of the height, so it keeps its place
    // on wider canvases: at 480 units high that is about 60 and 54.
    glm::vec2 g = c + glm::vec2(0.126f, 0.113f) * ui.height;
    // With the impact behind the eye the beam is skipped, but the burst at the muzzle is still
    // drawn.
    if (std::optional<glm::vec2> i = project(ui, scene, game.impact)) {
        dash(ui, g, *i, 7.0f, AQUA, 93);
        dash(ui, g, *i, 2.5f, PAPER, 225);
        disk(ui, *i, 9.0f, AQUA, 119);
        disk(ui, *i, 4.0f, PAPER, 252);
    }
    // Nine rays 0.698 radians apart fill a full turn. Even ones are longer, and all shrink with
    // the muzzle timer: at 0.1 they reach 35 and 22 units.
    for (int index = 0; index < 9; ++index) {
        glm::vec2 d = forward(index * 0.698f + game.clock * 11.0f);
        float reach = index % 2 == 0 ? 350.0f : 220.0f;
        dash(ui, g + d * 7.0f, g + d * game.muzzle * reach, 5.0f, AQUA, 179);
    }
    disk(ui, g, 16.0f, AQUA, 161);
    disk(ui, g, 10.0f, PAPER, 243);
}

static void damage_numbers(const Ui &ui, const Game &game, const Painter &scene) {
    for (const Pop &pop : game.pop) {
        std::optional<glm::vec2> q = project(ui, scene, pop.pos);
        if (!q)
            continue;
        std::string text = number_text("%d", pop.amount);
        float size = pop.crit ? 27.0f : 18.0f;
        // The ink copy lies 2 units lower and goes first, so the coloured number is drawn over its
        // shadow.
        big(ui, text.c_str(), q->x + 15.0f, q->y + 2.0f, size, 50.0f, INK);
        big(ui, text.c_str(), q->x + 15.0f, q->y, size, 50.0f, pop.crit ? GOLD : PAPER);
    }
}

static void crosshair(const Ui &ui, const Game &game, glm::vec2 target, glm::vec2 c) {
    for (int index = 0; index < 4; ++index) {
        glm::vec2 d = forward(index * PI_HALF);
        // Recoil pushes the four arms outwards without changing their 7-unit length.
        glm::vec2 inner = target + d * (6.0f + game.recoil * 4.0f);
        glm::vec2 outer = inner + d * 7.0f;
        dash(ui, inner, outer, 4.0f, INK, 211);
        dash(ui, inner, outer, 2.0f, game.focus ? GOLD : 0xffffff, 255);
        if (game.hit > 0.0f) {
            // Hit marks use the diagonals, an eighth of a turn from the arms, so the two never
            // overlap. Their outer ends draw in as hit runs down.
            glm::vec2 e = forward(index * PI_HALF + 0.785f);
            dash(ui, target + e * 11.0f, target + e * (16.0f + game.hit * 37.0f), 3.0f, game.critical ? GOLD : PAPER,
                 255);
        }
    }
    // The dot stays at the canvas centre even when the arms have moved to a bot.
    disk(ui, c, 2.0f, PAPER, 255);
}

void hud_marks(const Ui &ui, const Game &game, const Painter &scene) {
    glm::vec2 c(ui.width * 0.5f, ui.height * 0.5f);
    if (game.hurt > 0.0f)
        damage_flash(ui, game, c);
    shots(ui, game, scene);
    sparks(ui, game, scene);
    // The crosshair's place comes out of this pass, but the crosshair itself is drawn last, over
    // all other marks.
    glm::vec2 target = enemies(ui, game, scene, c);
    if (game.muzzle > 0.0f)
        tracer(ui, game, scene, c);
    damage_numbers(ui, game, scene);
    if (game.pulse > 0.0f) {
        // The ring grows while the pulse timer falls, and its alpha drops with it: at 0.55 the
        // radius is 0 and the alpha 225.
        float r = pulse_ring_radius(ui.height, game.pulse) * ui.scale;
        DrawRing(point(c.x * ui.scale, c.y * ui.scale), r, r + 7.0f * ui.scale, 0.0f, 360.0f, 36,
                 color(AQUA, saturate(game.pulse * 410.0f)));
    }
    if (game.dash > 0.0f) {
        for (int index = 0; index < 16; ++index) {
            // Sixteen steps of a quarter turn over four make a full circle. The streaks start well
            // away from the centre, which keeps the aim clear.
            glm::vec2 d = forward(index * PI_HALF / 4.0f);
            dash(ui, c + d * ui.height * 0.375f, c + d * ui.height * 0.74f, 3.0f, AQUA, 132);
        }
    }
    crosshair(ui, game, target, c);
}
