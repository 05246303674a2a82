/*
 * Turns sizes, text lengths and game values into positions, bar lengths and colours for the
 * screens to draw. It is plain arithmetic that keeps no state and draws nothing. Most results are
 * in canvas units; fit_canvas gives the scale to pixels, and fit_text applies it, since text is
 * measured and placed in pixels. Odd inputs such as a zero maximum or distance are bounded before
 * a division.
 */
#include "ui/layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/glyphs.hpp"
#include "ui/palette.hpp"

Canvas fit_canvas(float pixel_width, float pixel_height) {
    pixel_width = std::max(pixel_width, 1.0f);
    pixel_height = std::max(pixel_height, 1.0f);
    // The smaller ratio wins, so the canvas is at least 640 by 480 units and only one side grows.
    // A 1920 by 1080 window gets scale 2.25 and about 853 by 480 units. The floor of one pixel
    // above keeps the scale from being zero.
    float scale = std::min(pixel_height / 480.0f, pixel_width / 640.0f);
    return {scale, pixel_width / scale, pixel_height / scale};
}

// The last bound keeps a narrow stripe's top and bottom edges at no less than 55% of its width.
float stripe_skew(float width, float height) { return std::min({height * 0.21f, PANEL_SKEW, width * 0.45f}); }

StripeCorners stripe_corners(float left, float top, float width, float height) {
    float skew = stripe_skew(width, height);
    return {{left + skew, top}, {left, top + height}, {left + width - skew, top + height}, {left + width, top}};
}

TextPlacement fit_text(float length, glm::vec2 at, float size, float width, float align, float scale) {
    float px = size * scale;
    // length is in pixels, so width is scaled to match. Text only ever shrinks: 200 pixels in a
    // 100-pixel box halve the size. align is the share of the length left of at.x, with 0.5 for
    // centred text.
    float adjust = std::min(width * scale / std::max(length, 1.0f), 1.0f);
    return {{at.x * scale - length * adjust * align, at.y * scale - px * adjust * 0.51f}, px * adjust};
}

bool wants_hero(std::string_view text, bool hero) { return hero && is_ascii(text); }

float readable_size(std::string_view text, float size, bool chinese) {
    return chinese && !is_ascii(text) ? std::max(size, CHINESE_SIZE) : size;
}

StoryFrame story_frame(float canvas_width) {
    StoryFrame frame;
    frame.outer = std::min(canvas_width * 0.044f, 66.0f);
    frame.width = std::min(canvas_width * 0.505f, 404.0f);
    frame.left = frame.outer + frame.skew + frame.margin;
    // The slant and the margin are taken off on both sides, though left counts them once.
    frame.area = frame.width - 2.0f * (frame.skew + frame.margin);
    return frame;
}

Crop cover_crop(float texture_width, float texture_height, float canvas_width, float canvas_height) {
    // The larger zoom fills the canvas and cuts the surplus. A 1600 by 900 picture on 640 by 480
    // shows 1200 by 900 of its pixels from x = 288, as 72% of the surplus is cut on the left.
    float zoom = std::max(canvas_width / texture_width, canvas_height / texture_height);
    float w = canvas_width / zoom;
    float h = canvas_height / zoom;
    return {(texture_width - w) * 0.72f, (texture_height - h) * 0.5f, w, h};
}

float toast_width(std::string_view line, bool chinese, float measured) {
    if (chinese)
        return std::clamp(measured, 56.0f, 268.0f);
    // Estimates 8.75 units a character: 20 characters give 175, and 16 or fewer get the minimum of
    // 140.
    return std::clamp(static_cast<float>(count_characters(line)) * 8.75f, 140.0f, 268.0f);
}

float toast_top(float canvas_height, float toast) {
    // The toast holds still until 0.15 is left on its timer, then sinks by up to 5.25 units.
    return canvas_height - 111.0f + std::max(0.15f - toast, 0.0f) * 35.0f;
}

std::string clock_text(float elapsed) {
    // A play time that is not a finite, positive number reads as zero rather than overflowing the cast.
    long seconds = elapsed > 0.0f ? static_cast<long>(std::min(elapsed, 3.6e8f)) : 0;
    char text[32];
    // Minutes are not split into hours: 3725 seconds read "62:05".
    std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

std::string summary_text(int delivered, const char *letters_word, float elapsed) {
    char text[96];
    std::snprintf(text, sizeof text, "%d %s    /    %s", delivered, letters_word, clock_text(elapsed).c_str());
    return text;
}

std::string number_text(const char *format, int value) {
    char text[64];
    // The format must take exactly one int. Text past 63 characters is cut off but still
    // terminated.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A maximum of zero or less counts as no life, so health reads as low and no cell is lit.
float life_of(int hp, int max_hp) { return max_hp > 0 ? static_cast<float>(hp) / static_cast<float>(max_hp) : 0.0f; }

bool low_health(int hp, int max_hp) { return life_of(hp, max_hp) < 0.34f; }

uint32_t health_cell(int tick, int hp, int max_hp) {
    if (static_cast<float>(tick) >= life_of(hp, max_hp) * 10.0f)
        return 0x315064;
    return low_health(hp, max_hp) ? CORAL : AQUA;
}

float dash_fill(float dash_cd, bool jet_fins) {
    float full = jet_fins ? 0.63f : 1.14f;
    // The bar is full at a cooldown of 0 and empty at the full wait. Without jet fins, 0.57 left
    // of 1.14 gives half a bar.
    return std::clamp(DASH_GAUGE * (1.0f - dash_cd / full), 0.0f, DASH_GAUGE);
}

float energy_fill(float energy) { return std::clamp(energy * 0.73f, 0.0f, ENERGY_GAUGE); }

Gauges gauge_layout(float canvas_width, float tide_length, float dash_length) {
    float w = canvas_width;
    // How far the pair may reach left of its place in the design.
    float room = std::max(w - 202.0f - GAUGES_REACH, 0.0f);
    // The dash label takes its extra width first and the tide label gets what remains, so together
    // they never exceed the room.
    float dash_extra = std::clamp(dash_length - 65.0f, 0.0f, room);
    float tide_extra = std::clamp(tide_length - 73.0f, 0.0f, room - dash_extra);
    Gauges g;
    // Extra width grows to the left: the stripe's right edge stays at w - 10 however long the
    // label is.
    g.dash = {w - 99.0f - dash_extra, 89.0f + dash_extra,     w - 87.0f - dash_extra,
              65.0f + dash_extra,     w - 88.0f - dash_extra, DASH_GAUGE + dash_extra};
    // The tide gauge must move by the dash's growth as well as its own, or the two would run into
    // each other.
    float shift = dash_extra + tide_extra;
    g.tide = {w - 202.0f - shift, 106.0f + tide_extra, w - 185.0f - shift,
              73.0f + tide_extra, w - 188.0f - shift,  ENERGY_GAUGE + tide_extra};
    return g;
}

GuideColumns guide_columns(float area, float widest_key, float widest_action) {
    GuideColumns c;
    // 11 units of chip around its name and 12 between the chip and the action, as the design spaces them.
    float most = std::max(area - 12.0f - widest_action, 63.0f);
    c.chip = std::clamp(widest_key + 11.0f, 63.0f, most);
    c.key_box = c.chip - 11.0f;
    c.action_left = c.chip + 12.0f;
    c.action_width = area - c.action_left;
    return c;
}

float shot_radius(float distance) { return std::clamp(110.0f / std::max(distance, 0.001f), 3.0f, 69.0f); }

float shield_ring_radius(float canvas_height, float distance) {
    // Near the boss the ring is held to 0.9 of the canvas height, reached at a distance of about
    // 2.56.
    return std::min(canvas_height * 2.3f / std::max(distance, 2.0f), canvas_height * 0.9f);
}

float pulse_ring_radius(float canvas_height, float pulse) { return canvas_height * (0.55f - pulse) * 1.45f; }

uint8_t saturate(float value) {
    // Written as a negation so that NaN also gives 0; casting NaN or a value out of range to an
    // integer is undefined.
    if (!(value > 0.0f))
        return 0;
    return static_cast<uint8_t>(std::min(value, 255.0f));
}

float bar_fraction(int hp, int full) {
    return full > 0 ? std::clamp(static_cast<float>(hp) / static_cast<float>(full), 0.0f, 1.0f) : 0.0f;
}

BotMark bot_mark(std::optional<glm::vec2> at, float canvas_width, bool in_sight) {
    // Tested before sight, so a bot off to the side gets its chevron even behind a wall. Only x is
    // compared: a bot above or below the canvas is not turned into a chevron.
    if (!at || at->x <= 5.0f || at->x >= canvas_width - 5.0f)
        return BotMark::Chevron;
    return in_sight ? BotMark::Shown : BotMark::Hidden;
}

bool shows_pip(bool boss, int hp, int full, bool main, bool charging) {
    // The boss has its own bar. Another bot at full health stays unmarked until it is aimed at or
    // charging.
    return !boss && (hp < full || main || charging);
}
