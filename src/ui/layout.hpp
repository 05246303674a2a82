// The arithmetic of the interface layout, kept apart from raylib so it can be checked without a window.
// Everything is in canvas units unless a name says pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

// The largest horizontal slant of a stripe.
inline constexpr float PANEL_SKEW = 28.0f;

struct Canvas {
    float scale = 1.0f; // window pixels per canvas unit
    float width = 640.0f;
    float height = 480.0f;
};

// The canvas for a window: one side exactly 640 or 480 units, the other at least as long.
Canvas fit_canvas(float pixel_width, float pixel_height);

// A stripe's slant and its corners: A top left, B bottom left, C bottom right, D top right.
float stripe_skew(float width, float height);
struct StripeCorners {
    glm::vec2 a{}, b{}, c{}, d{};
};
StripeCorners stripe_corners(float left, float top, float width, float height);

// Where fitted text goes, in pixels, given its measured length in pixels at the nominal size.
struct TextPlacement {
    glm::vec2 origin{};
    float px = 0.0f; // drawn glyph height
};
TextPlacement fit_text(float length, glm::vec2 at, float size, float width, float align, float scale);

// Hero text is set in the hero face only when every byte is ASCII; anything else falls back to the text face.
bool wants_hero(std::string_view text, bool hero);

// The text face's tall ascent and descent make an ideograph only this wide per unit of nominal size.
inline constexpr float IDEOGRAPH_WIDTH = 0.68f;
// Chinese body text is set at least this large: 21 * 0.68 = 14.3 units an ideograph, where its width allows.
inline constexpr float CHINESE_SIZE = 21.0f;
// The size a text is set at: in Chinese, any text that is not pure ASCII is raised to CHINESE_SIZE.
float readable_size(std::string_view text, float size, bool chinese);

// The story card shared by Guide, Perk, Lost and Won.
struct StoryFrame {
    float outer = 0.0f; // card's left edge
    float width = 0.0f; // card's width
    float skew = PANEL_SKEW;
    float margin = 22.0f;
    float left = 0.0f; // left edge of the card's contents
    float area = 0.0f; // width of the card's contents
};
StoryFrame story_frame(float canvas_width);

// Title art that covers the whole canvas: the part of the picture to show, in texels.
struct Crop {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};
Crop cover_crop(float texture_width, float texture_height, float canvas_width, float canvas_height);

// Tip toast: the line's width and the top edge as it slides away. English counts characters (not bytes);
// Chinese takes the line's measured length, so the backing ends close to the text. Either way it is at
// most 268, and at least 140 in English and 56 in Chinese, where Vuv's name and voice meter end.
float toast_width(std::string_view line, bool chinese, float measured);
float toast_top(float canvas_height, float toast);

// "MM:SS" of a play time; minutes are not wrapped into hours.
std::string clock_text(float elapsed);
// "12 LETTERS    /    03:07"
std::string summary_text(int delivered, const char *letters_word, float elapsed);
// A printf-style format applied to one number ("%06d" and friends).
std::string number_text(const char *format, int value);

// Health: below 34 % it shows as low; a cell is lit while tick < life * 10.
float life_of(int hp, int max_hp);
bool low_health(int hp, int max_hp);
uint32_t health_cell(int tick, int hp, int max_hp);

// Widths of the gauge fills in the action panel.
inline constexpr float DASH_GAUGE = 63.0f;
inline constexpr float ENERGY_GAUGE = 73.0f;
float dash_fill(float dash_cd, bool jet_fins);
float energy_fill(float energy);

// The action gauges, bottom right: the tide gauge and, at the right edge, the dash gauge. Each has a
// backing stripe, a label box ("X   Tide") and the track of its fill.
struct Gauge {
    float stripe_left = 0.0f, stripe_width = 0.0f;
    float text_left = 0.0f, text_width = 0.0f;
    float bar_left = 0.0f, bar_width = 0.0f;
};
struct Gauges {
    Gauge tide, dash;
};
// The labels' boxes hold a pad's letter; a keyboard key's name can be wider. A gauge whose label
// (`tide_length`, `dash_length`: measured at the label's size) would not fit grows to the left by the
// excess, stripe, box and track alike, and the tide gauge moves over with the dash gauge, so the text
// keeps its size. They never grow past GAUGES_REACH, clear of the health panel; only a label longer than
// that is fitted.
inline constexpr float GAUGES_REACH = 222.0f; // the health panel ends at 212
Gauges gauge_layout(float canvas_width, float tide_length, float dash_length);
// The lit part of a track: a share of its width.
inline float gauge_fill(const Gauge &gauge, float fill, float full) { return gauge.bar_width * fill / full; }

// The field guide's two columns: key chips, then the actions. A chip holds a pad's button names; for
// wider key names the chip column widens by the excess of the widest (`widest_key`, measured at the
// chip's size), as far as the widest action (`widest_action`, at its size) still fits beside it.
struct GuideColumns {
    float chip = 63.0f;        // chip width
    float key_box = 52.0f;     // the widest a key name may be, centred in the chip
    float action_left = 75.0f; // from the card's content edge
    float action_width = 0.0f;
};
GuideColumns guide_columns(float area, float widest_key, float widest_action);

// World markers.
float shot_radius(float distance);
float shield_ring_radius(float canvas_height, float distance);
float pulse_ring_radius(float canvas_height, float pulse);

// How a bot is marked: a chevron on the ring when its centre does not project or lies within 5 units of a
// side edge (walls do not matter then); nothing when it is on screen but behind a wall; else its marks.
enum class BotMark { Chevron, Hidden, Shown };
BotMark bot_mark(std::optional<glm::vec2> at, float canvas_width, bool in_sight);
// A health pip over a bot that is not the boss, once it is hurt, aimed at or charging.
bool shows_pip(bool boss, int hp, int full, bool main, bool charging);

// A value on the 0 to 255 opacity scale, saturated; anything that is not a number counts as 0.
uint8_t saturate(float value);
// hp over full health, kept in [0, 1] for bars.
float bar_fraction(int hp, int full);
