// The labels that name buttons or keys keep the size their layout gives them, at every window size, in both
// languages, with a pad and with the keyboard: measured with the game's own faces, not looked at.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <raylib.h>
#undef GOLD

#include "lib/config.hpp"
#include "lib/key_names.hpp"
#include "ui/hud.hpp"
#include "ui/layout.hpp"
#include "ui/toolkit.hpp"
#include "ui/ui.hpp"

#include "keyboard_prompts.hpp"

struct Window {
    int w, h;
};
// The handhelds' panels and a desktop window; 480x320 is a canvas of 720x480 drawn at 2/3.
constexpr Window WINDOWS[] = {{640, 480}, {480, 320}, {1280, 720}};

// A keyboard on which every slot's first key is the same one, but for the walking keys, the arrows.
static Prompts every_slot(size_t key) {
    Prompts prompts = keyboard_prompts(default_config());
    for (size_t slot = 4; slot < prompts.keys.size(); ++slot)
        prompts.keys[slot] = key_label(static_cast<uint8_t>(key));
    return prompts;
}

struct Labels : testing::Test {
    static inline Ui ui{};

    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(640, 480, "label test");
        ui = Ui::create();
    }
    static void TearDownTestSuite() {
        ui.release();
        CloseWindow();
    }

    static void frame(Window window, bool chinese, const Prompts &prompts) {
        Canvas canvas = fit_canvas(static_cast<float>(window.w), static_cast<float>(window.h));
        ui.scale = canvas.scale;
        ui.width = canvas.width;
        ui.height = canvas.height;
        ui.chinese = chinese;
        ui.prompts = prompts;
    }
    static std::string where(const std::string &text) {
        return "\"" + text + "\" " + (ui.chinese ? "zh " : "en ") + std::to_string(ui.width) + "x" +
               std::to_string(ui.height) + " at " + std::to_string(ui.scale);
    }
    // A label drawn at its nominal size (raised for Chinese), not fitted smaller.
    static void keeps_size(const std::string &text, float left, float mid, float size, float width) {
        TextPlacement drawn = place_label(ui, text.c_str(), left, mid, size, width);
        EXPECT_FLOAT_EQ(drawn.px, readable_size(text, size, ui.chinese) * ui.scale) << where(text);
    }

    // The action gauges: each label at its size inside its stripe, the two stripes apart, clear of the health
    // panel and inside the canvas.
    static void check_gauges() {
        float h = ui.height;
        Gauges g = gauges_of(ui);
        keeps_size(ui.prompt(GAUGE_TIDE), g.tide.text_left, h - 40, GAUGE_TEXT, g.tide.text_width);
        keeps_size(ui.prompt(GAUGE_PULSE), g.tide.text_left, h - 40, GAUGE_TEXT, g.tide.text_width);
        keeps_size(ui.prompt(GAUGE_DASH), g.dash.text_left, h - 40, GAUGE_TEXT, g.dash.text_width);
        StripeCorners health = stripe_corners(11, h - 55, 201, 42);
        StripeCorners tide = stripe_corners(g.tide.stripe_left, h - 56, g.tide.stripe_width, 43);
        StripeCorners dash = stripe_corners(g.dash.stripe_left, h - 56, g.dash.stripe_width, 43);
        std::string what = where(ui.prompt(GAUGE_DASH));
        EXPECT_LT(health.d.x, tide.a.x) << what;
        EXPECT_LT(health.c.x, tide.b.x) << what;
        EXPECT_LT(tide.d.x, dash.a.x) << what;
        EXPECT_LT(tide.c.x, dash.b.x) << what;
        EXPECT_LE(dash.d.x, ui.width) << what;
        for (auto [gauge, corners] : {std::pair{g.tide, tide}, std::pair{g.dash, dash}}) {
            // The label box and the track lie within the band's straight middle.
            EXPECT_GE(gauge.text_left, corners.a.x) << what;
            EXPECT_LE(gauge.text_left + gauge.text_width, corners.c.x) << what;
            EXPECT_GE(gauge.bar_left, corners.a.x) << what;
            EXPECT_LE(gauge.bar_left + gauge.bar_width, corners.c.x) << what;
        }
    }

    // The field guide: every key name at its size in its chip, every action at its size beside it.
    static void check_guide() {
        StoryFrame f = story_frame(ui.width);
        GuideColumns c = guide_columns_of(ui, f);
        for (const GuideRow &row : GUIDE_ROWS) {
            std::string key = ui.prompt(row.key);
            TextPlacement drawn =
                place_text(ui, key.c_str(), {f.left + c.chip * 0.5f, 0}, {GUIDE_KEY_TEXT, c.key_box}, true, 0.5f);
            EXPECT_FLOAT_EQ(drawn.px, GUIDE_KEY_TEXT * ui.scale) << where(key);
            // Centred, it keeps at least the design's margin to the chip's slanted ends.
            EXPECT_LE(text_length(ui, key.c_str(), drawn.px, true) / ui.scale, c.chip - 11.0f) << where(key);
            keeps_size(ui.pick(row.action), f.left + c.action_left, 0, GUIDE_ACTION_TEXT, c.action_width);
        }
        EXPECT_GE(c.chip, 63.0f);
        EXPECT_GE(c.action_left, c.chip + 12.0f);
        EXPECT_LE(c.action_left + c.action_width, f.area + 1e-3f);
    }

    // The hint lines, at the places and sizes the screens give them.
    static void check_hints() {
        StoryFrame f = story_frame(ui.width);
        keeps_size(ui.prompt(HOME_HINT), 0, 0, 16, 222);
        keeps_size(ui.prompt(ui.prompts.keyboard ? GUIDE_LOOK_KEYS : GUIDE_STICKS), f.left, 0, 17, f.area);
        keeps_size(ui.prompt(GUIDE_FOOTER), f.left, 0, 19, f.area);
        keeps_size(ui.prompt(PERK_FOOTER), f.left, 0, 19, f.area);
        keeps_size(ui.prompt(PAUSE_FOOTER), 0, 0, 17, 215);
        std::string shield = ui.prompt(BOSS_SHIELD);
        TextPlacement boss = place_text(ui, shield.c_str(), {ui.width * 0.5f, 63},
                                        {readable_size(shield, 16, ui.chinese), 220}, false, 0.5f);
        EXPECT_FLOAT_EQ(boss.px, readable_size(shield, 16, ui.chinese) * ui.scale) << where(shield);
        for (const Text &tip : TIPS) {
            std::string line = ui.prompt(tip);
            float w = toast_width(line, ui.chinese, label_length(ui, line.c_str(), 18));
            keeps_size(line, 69, 0, 18, w);
        }
    }
};

TEST_F(Labels, KeepTheirSizeWithAPadTheDefaultKeysAndWideOnes) {
    // A player's mapping of wide keys: the chips "Bksp / Enter" and "Down / Right" widen their column.
    InputConfig wide = default_config();
    ASSERT_TRUE(overlay_user_text(wide, R"({"version": 1, "keyboard": {"a": ["Enter"], "b": ["Space"],
        "x": ["ArrowDown"], "l1": ["Backspace"], "r1": ["Enter"], "l2": ["ArrowRight"]}})"));
    for (Window window : WINDOWS)
        for (bool chinese : {false, true})
            for (const Prompts &prompts : {Prompts{}, keyboard_prompts(default_config()), keyboard_prompts(wide)}) {
                frame(window, chinese, prompts);
                check_gauges();
                check_guide();
                check_hints();
            }
    frame({640, 480}, true, keyboard_prompts(wide));
    EXPECT_EQ(ui.prompt(GUIDE_ROWS[5].key), "Down / Right");
    EXPECT_GT(guide_columns_of(ui, story_frame(ui.width)).chip, 63.0f);
}

TEST_F(Labels, KeepTheirSizeWhateverKeyAMappingFileBinds) {
    // A mapping file cannot bind the reserved keys (Shift, Ctrl, Tab, F1...), so any other key may stand in
    // every slot; the gauges make room even for the reserved ones.
    for (Window window : WINDOWS)
        for (bool chinese : {false, true})
            for (size_t key = 0; key < KEYS.size(); ++key) {
                frame(window, chinese, every_slot(key));
                check_gauges();
                if (reserved_keys() & key_bit(key))
                    continue;
                check_guide();
                check_hints();
            }
}

TEST_F(Labels, AWidePrintedKeyNameIsShownShortEverywhere) {
    frame({640, 480}, false, keyboard_prompts(default_config()));
    EXPECT_EQ(ui.prompt(GAUGE_DASH), "Bksp   Dash");
    EXPECT_EQ(ui.prompt(GUIDE_ROWS[3].key), "Bksp");
    EXPECT_EQ(ui.prompt(GUIDE_FOOTER), "Space   Start shift       Bksp   Back");
    // Each key's shown name alone fits a chip of the design's width, the narrowest box that names one key.
    for (size_t key = 0; key < KEYS.size(); ++key) {
        std::string shown(shown_key(key_label(static_cast<uint8_t>(key))));
        EXPECT_LE(text_length(ui, shown.c_str(), GUIDE_KEY_TEXT, true), 52.0f) << shown;
    }
}

TEST_F(Labels, GaugesStandAsDesignedWithAPadAndGrowForAKeyName) {
    // A pad's letters fit the design's boxes: the gauges stand where the design puts them.
    frame({640, 480}, true, {});
    Gauges pad = gauges_of(ui);
    EXPECT_FLOAT_EQ(pad.tide.stripe_left, 640 - 202);
    EXPECT_FLOAT_EQ(pad.dash.stripe_width, 89);
    EXPECT_FLOAT_EQ(pad.dash.bar_width, DASH_GAUGE);
    // The default keys' dash label needs a little more than a letter's box in Chinese; the track grows
    // with its stripe and its fill keeps its share.
    frame({640, 480}, true, keyboard_prompts(default_config()));
    Gauges keys = gauges_of(ui);
    EXPECT_GT(keys.dash.stripe_width, 89);
    EXPECT_FLOAT_EQ(keys.dash.stripe_left + keys.dash.stripe_width, 640 - 10);
    EXPECT_FLOAT_EQ(gauge_fill(keys.dash, DASH_GAUGE * 0.5f, DASH_GAUGE), keys.dash.bar_width * 0.5f);
}
