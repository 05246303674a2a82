// The fixed frame of the HUD: route tag, score and chain, health cells, the two action gauges and the toast.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/fatal.hpp"
#include "game/game.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/raylib_side.hpp"
#include "ui/toolkit.hpp"

static void route_tag(const Ui &ui, const Game &game) {
    // The check has to come before the stage indexes ROUTE_LABELS and ROUTES below.
    if (game.stage >= ROUTE_LABELS.size())
        fatal("route tag: stage out of range");
    stripe(ui, 10.0f, 11.0f, 183.0f, 33.0f, INK, 225);
    stripe(ui, 10.0f, 11.0f, 39.0f, 33.0f, GOLD, 255);
    // Stages count from 0 but show from 1, so stage 0 reads "01"; the leading zero is part of the
    // format.
    big(ui, number_text("0%d", static_cast<int>(game.stage) + 1).c_str(), 17.0f, 27.0f, 19.0f, 25.0f, INK);
    label(ui, ui.pick(ROUTE_LABELS[game.stage]), 55.0f, 27.0f, 19.0f, 93.0f, PAPER);
    char waves[32];
    // Waves also count from 0: wave 0 of a route with 4 reads "1/4".
    std::snprintf(waves, sizeof waves, "%u/%u", game.wave + 1, ROUTES[game.stage].count);
    big(ui, waves, 150.0f, 27.0f, 15.0f, 33.0f, AQUA);
}

static void score(const Ui &ui, const Game &game) {
    float w = ui.width;
    stripe(ui, w - 143.0f, 11.0f, 132.0f, 33.0f, INK, 227);
    // The score is padded to six digits, so 1250 reads "001250" and the text keeps its length up
    // to 999999.
    big(ui, number_text("%06d", game.score).c_str(), w - 129.0f, 27.0f, 23.0f, 108.0f, PAPER);
    if (game.chain >= 2) {
        // The same dark shadow as the damage numbers keeps the gold readable over a sunlit crane.
        std::string chain = number_text(CHAIN_FORMAT, game.chain);
        big(ui, chain.c_str(), w - 125.0f, 62.0f, 20.0f, 108.0f, INK);
        big(ui, chain.c_str(), w - 125.0f, 60.0f, 20.0f, 108.0f, GOLD);
    }
}

static void health(const Ui &ui, const Game &game) {
    float h = ui.height;
    // The plus sign turns coral by the same low_health test that health_cell uses, so sign and
    // cells change colour together.
    bool low = low_health(game.hp, game.max_hp);
    stripe(ui, 11.0f, h - 55.0f, 201.0f, 42.0f, INK, 227);
    big(ui, "+", 24.0f, h - 35.0f, 26.0f, 20.0f, low ? CORAL : AQUA);
    big(ui, number_text("%d", game.hp).c_str(), 45.0f, h - 35.0f, 23.0f, 48.0f, PAPER);
    // Each cell stands for a tenth of max_hp. At 45 of 100 the life is 4.5 cells, so ticks 0 to 4
    // are lit and the other five stay dark.
    for (int tick = 0; tick < 10; ++tick)
        stripe(ui, 92.0f + tick * 10.4f, h - 43.0f, 11.0f, 16.0f, health_cell(tick, game.hp, game.max_hp), 255);
}

Gauges gauges_of(const Ui &ui) {
    // The tide gauge is as wide as the longer of its two labels, so it keeps still when the pulse charges.
    float tide = std::max(label_length(ui, ui.prompt(GAUGE_TIDE).c_str(), GAUGE_TEXT),
                          label_length(ui, ui.prompt(GAUGE_PULSE).c_str(), GAUGE_TEXT));
    // All labels are measured at GAUGE_TEXT, the size gauges() draws them at; changing only one of
    // the two would make the stripes misfit their text.
    return gauge_layout(ui.width, tide, label_length(ui, ui.prompt(GAUGE_DASH).c_str(), GAUGE_TEXT));
}

static void gauges(const Ui &ui, const Game &game) {
    float h = ui.height;
    Gauges g = gauges_of(ui);
    stripe(ui, g.tide.stripe_left, h - 56.0f, g.tide.stripe_width, 43.0f, INK, 222);
    stripe(ui, g.dash.stripe_left, h - 56.0f, g.dash.stripe_width, 43.0f, INK, 222);
    // Full energy swaps the label to the pulse prompt and turns both label and bar gold.
    bool charged = game.energy >= FULL_ENERGY;
    label(ui, ui.prompt(charged ? GAUGE_PULSE : GAUGE_TIDE).c_str(), g.tide.text_left, h - 40.0f, GAUGE_TEXT,
          g.tide.text_width, charged ? GOLD : PAPER);
    label(ui, ui.prompt(GAUGE_DASH).c_str(), g.dash.text_left, h - 40.0f, GAUGE_TEXT, g.dash.text_width, PAPER);
    // energy_fill and dash_fill answer in the design's bar lengths, but the bars laid out for this
    // frame may be wider. The design length is therefore handed to gauge_fill along with the
    // gauge.
    float energy = gauge_fill(g.tide, energy_fill(game.energy), ENERGY_GAUGE);
    float dash = gauge_fill(g.dash, dash_fill(game.dash_cd, game.perks[JET_FINS]), DASH_GAUGE);
    // For each gauge the dark track is drawn first at full width, then the fill over it from the
    // same left edge.
    panel(ui, g.tide.bar_left, h - 28.0f, g.tide.bar_width, 5.0f, 0x405764, 255);
    panel(ui, g.tide.bar_left, h - 28.0f, energy, 5.0f, charged ? GOLD : AQUA, 255);
    panel(ui, g.dash.bar_left, h - 28.0f, g.dash.bar_width, 5.0f, 0x405764, 255);
    panel(ui, g.dash.bar_left, h - 28.0f, dash, 5.0f, AQUA, 255);
}

static void toast(const Ui &ui, const Game &game) {
    // The message number is checked before it indexes TIPS.
    if (game.message >= TIPS.size())
        fatal("tip toast: message out of range");
    std::string line = ui.prompt(TIPS[game.message]);
    float top = toast_top(ui.height, game.toast);
    uint32_t accent = game.message == LOW_HEALTH_TIP ? CORAL : GOLD;
    // A Chinese line is measured at 18, the size it is drawn at below. Other lines pass 0, because
    // toast_width goes by their character count instead.
    float w = toast_width(line, ui.chinese, ui.chinese ? label_length(ui, line.c_str(), 18.0f) : 0.0f);
    // The text starts at 69 and is w wide, so a stripe from 22 with w + 92 units leaves 45 units
    // free to its right.
    stripe(ui, 22.0f, top, w + 92.0f, 42.0f, INK, 237);
    panel(ui, 15.0f, top - 1.0f, 44.0f, 44.0f, accent, 255);
    // The picture is 40 units square inside the 44-unit panel, leaving a 2-unit accent border.
    // Without a texture the plain panel stays.
    if (ui.vuv.id != 0) {
        float s = ui.scale;
        DrawTexturePro(
            texture_of(ui.vuv), rect(0.0f, 0.0f, static_cast<float>(ui.vuv.width), static_cast<float>(ui.vuv.height)),
            rect(17.0f * s, (top + 1.0f) * s, 40.0f * s, 40.0f * s), point(0.0f, 0.0f), 0.0f, color(0xffffff, 255));
    }
    big(ui, TOAST_SPEAKER, 69.0f, top + 11.0f, 14.0f, 37.0f, accent);
    for (int bar = 0; bar < 5; ++bar) {
        // Each bar swings between 2 and 8 units high around a fixed middle line. Adding the bar's
        // index shifts its phase by one radian, so the five move out of step.
        float level = 2.0f + std::fabs(std::sin(game.clock * 13.0f + bar)) * 6.0f;
        panel(ui, 102.0f + bar * 4.0f, top + 11.0f - level * 0.5f, 2.0f, level, AQUA, 230);
    }
    label(ui, line.c_str(), 69.0f, top + 29.0f, 18.0f, w, PAPER);
}

void hud_frame(const Ui &ui, const Game &game) {
    route_tag(ui, game);
    score(ui, game);
    health(ui, game);
    gauges(ui, game);
    if (game.toast > 0.0f)
        toast(ui, game);
}

void hud(const Ui &ui, const Game &game, const Painter &scene) {
    // The world marks go first so that the fixed panels cover any that stray beneath them.
    hud_marks(ui, game, scene);
    hud_frame(ui, game);
}
