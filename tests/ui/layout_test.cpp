#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ui/layout.hpp"
#include "ui/palette.hpp"
#include "ui/texts.hpp"

TEST(Canvas, FitsTheWindow) {
    struct Case {
        float w, h, scale, width, height;
    };
    for (auto c :
         {Case{640, 480, 1.0f, 640, 480}, Case{1280, 720, 1.5f, 853.333f, 480}, Case{800, 1280, 1.25f, 640, 1024},
          Case{720, 720, 1.125f, 640, 640}, Case{0, 0, 1 / 640.0f, 640, 640}}) {
        Canvas canvas = fit_canvas(c.w, c.h);
        EXPECT_NEAR(canvas.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.width, c.width, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.height, c.height, 1e-2f) << c.w << "x" << c.h;
    }
}

TEST(Stripe, SkewAndCorners) {
    struct Case {
        float width, height, skew;
    };
    for (auto c : {Case{184, 23, 4.83f}, Case{404, 408, 28.0f}, Case{9, 38, 4.05f}})
        EXPECT_NEAR(stripe_skew(c.width, c.height), c.skew, 1e-4f) << c.width << "x" << c.height;

    // The band keeps its full nominal width along both edges, top shifted right against the bottom.
    StripeCorners q = stripe_corners(10, 11, 183, 33);
    float skew = stripe_skew(183, 33);
    EXPECT_FLOAT_EQ(q.a.x, 10 + skew);
    EXPECT_FLOAT_EQ(q.d.x, 10 + 183);
    EXPECT_FLOAT_EQ(q.b.x, 10);
    EXPECT_FLOAT_EQ(q.c.x, 10 + 183 - skew);
    EXPECT_FLOAT_EQ(q.a.y, 11);
    EXPECT_FLOAT_EQ(q.b.y, 44);
    // A, B, C turn counter-clockwise on a y-down screen, as raylib's triangles need: with y pointing down
    // that is a negative cross product.
    glm::vec2 ab = q.b - q.a, ac = q.c - q.a, ad = q.d - q.a;
    EXPECT_LT(ab.x * ac.y - ab.y * ac.x, 0.0f);
    EXPECT_LT(ac.x * ad.y - ac.y * ad.x, 0.0f);
}

TEST(FittedText, ShrinksToWidthAndKeepsItsMiddle) {
    // Text twice too wide is drawn at half size, with its middle still on mid (scale 1.5, nominal 20).
    TextPlacement shrunk = fit_text(600, {100, 200}, 20, 200, 0, 1.5f);
    EXPECT_FLOAT_EQ(shrunk.px, 15.0f);
    EXPECT_FLOAT_EQ(shrunk.origin.x, 150.0f);
    EXPECT_NEAR(shrunk.origin.y + shrunk.px * 0.51f, 300.0f, 1e-4f);

    // Text that fits keeps its size and is never stretched; align 0.5 centres it on at.x.
    TextPlacement fits = fit_text(100, {320, 240}, 20, 300, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(fits.px, 20.0f);
    EXPECT_FLOAT_EQ(fits.origin.x, 270.0f);
    EXPECT_FLOAT_EQ(fits.origin.y, 240.0f - 20.0f * 0.51f);

    // An empty text measures 0 and the fit stays finite.
    TextPlacement empty = fit_text(0, {10, 10}, 20, 100, 0.5f, 1.0f);
    EXPECT_TRUE(std::isfinite(empty.px) && std::isfinite(empty.origin.x));
    EXPECT_FLOAT_EQ(empty.px, 20.0f);
}

TEST(FittedText, HeroFaceOnlyForAscii) {
    EXPECT_TRUE(wants_hero("VUV", true));
    EXPECT_FALSE(wants_hero(PAUSE_TITLE.zh, true)); // "暂停派送" falls back to the text face
    EXPECT_FALSE(wants_hero("VUV", false));
    EXPECT_FALSE(wants_hero("x3  CHAIN \xe2\x80\x94", true));
}

TEST(StoryCard, GeometryGrowsThenStaysAnchored) {
    struct Case {
        float canvas, outer, width, left, area;
    };
    for (auto c : {Case{640, 28.16f, 323.2f, 78.16f, 223.2f}, Case{853.333f, 37.547f, 404, 87.547f, 304},
                   Case{2000, 66, 404, 116, 304}}) {
        StoryFrame f = story_frame(c.canvas);
        EXPECT_NEAR(f.outer, c.outer, 1e-2f) << c.canvas;
        EXPECT_NEAR(f.width, c.width, 1e-2f) << c.canvas;
        EXPECT_NEAR(f.left, c.left, 1e-2f) << c.canvas;
        EXPECT_NEAR(f.area, c.area, 1e-2f) << c.canvas;
    }
    StoryFrame narrow = story_frame(640);
    EXPECT_NEAR(narrow.outer + narrow.width, 351.36f, 1e-3f);
}

TEST(TitleArt, CoversTheCanvasTrimmingMostlyOnTheLeft) {
    Crop wide = cover_crop(2000, 480, 640, 480);
    EXPECT_FLOAT_EQ(wide.width, 640);
    EXPECT_FLOAT_EQ(wide.height, 480);
    EXPECT_FLOAT_EQ(wide.x, (2000 - 640) * 0.72f);
    EXPECT_FLOAT_EQ(wide.y, 0);

    Crop tall = cover_crop(1024, 768, 853.333f, 480);
    EXPECT_NEAR(tall.width, 1024, 1e-2f);
    EXPECT_NEAR(tall.height, 576, 1e-2f);
    EXPECT_NEAR(tall.x, 0, 1e-2f);
    EXPECT_NEAR(tall.y, 96, 1e-2f);
}

TEST(Toast, EnglishCountsCharactersChineseFollowsItsText) {
    std::string chinese8 = "信件到手歇口气呀"; // 8 characters, 24 bytes
    std::string english40(40, 'a');
    EXPECT_FLOAT_EQ(toast_width(english40, false, 0), 268.0f);
    EXPECT_FLOAT_EQ(toast_width(english40, false, 0) + 92.0f, 360.0f);
    EXPECT_FLOAT_EQ(toast_width(TIPS[7].en, false, 0), 17 * 8.75f); // "Watch the flanks!"
    EXPECT_FLOAT_EQ(toast_width("Go!", false, 0), 140.0f);
    // English ignores the measured length, so its layout stays as it was.
    EXPECT_FLOAT_EQ(toast_width(TIPS[7].en, false, 90.0f), 17 * 8.75f);
    // Chinese takes the measured length, not a count of its bytes or characters, kept in [56, 268].
    EXPECT_FLOAT_EQ(toast_width(chinese8, true, 114.0f), 114.0f);
    EXPECT_FLOAT_EQ(toast_width(chinese8, true, 20.0f), 56.0f);
    EXPECT_FLOAT_EQ(toast_width(chinese8, true, 400.0f), 268.0f);

    // It slides down by up to 5.25 units in its last 0.15 s.
    EXPECT_FLOAT_EQ(toast_top(480, 2.55f), 369.0f);
    EXPECT_FLOAT_EQ(toast_top(480, 0.0f), 374.25f);
}

TEST(ChineseText, IsSetLargeEnoughForItsIdeographs) {
    struct Case {
        const char *text;
        float size;
        bool chinese;
        float want;
    };
    for (auto c : {Case{"王冠乌贼", 16, true, CHINESE_SIZE}, Case{"按住 A 连射", 18, true, CHINESE_SIZE},
                   Case{"航线畅通！", 38, true, 38},                      // larger text is never made smaller
                   Case{"ZEDUD ERADA", 16, false, 16},                    // English keeps its sizes
                   Case{"A   Confirm      SELECT   中文", 16, false, 16}, // even with a Chinese word in it
                   Case{"X   Tide", 18, true, 18}})                       // and so does ASCII in Chinese
        EXPECT_FLOAT_EQ(readable_size(c.text, c.size, c.chinese), c.want) << c.text;
    EXPECT_GE(CHINESE_SIZE * IDEOGRAPH_WIDTH, 14.0f);
}

TEST(Summary, TimeReadsMinutesAndSeconds) {
    struct Case {
        float elapsed;
        const char *want;
    };
    for (auto c : {Case{59.99f, "00:59"}, Case{3600, "60:00"}, Case{187.9f, "03:07"}, Case{0, "00:00"},
                   Case{-3, "00:00"}, Case{std::numeric_limits<float>::quiet_NaN(), "00:00"}})
        EXPECT_EQ(clock_text(c.elapsed), c.want) << c.elapsed;
    EXPECT_EQ(clock_text(std::numeric_limits<float>::infinity()), "6000000:00");
    EXPECT_EQ(summary_text(12, "LETTERS", 187.9f), "12 LETTERS    /    03:07");
    EXPECT_EQ(summary_text(3, LETTERS_WORD.zh, 61), "3 封信件    /    01:01");
}

TEST(Numbers, ScoreAndBestArePadded) {
    EXPECT_EQ(number_text("%06d", 123), "000123");
    EXPECT_EQ(number_text("%06d", 1234567), "1234567");
    EXPECT_EQ(number_text(HOME_BEST_FORMAT, 4520), "BEST  004520");
    EXPECT_EQ(number_text(RESULT_BEST_FORMAT, 4520), "BEST    004520");
    EXPECT_EQ(number_text(CHAIN_FORMAT, 3), "x3  CHAIN");
}

TEST(Health, CellsFollowLife) {
    auto lit = [](int hp, int max_hp, uint32_t colour) {
        int n = 0;
        for (int tick = 0; tick < 10; ++tick)
            n += health_cell(tick, hp, max_hp) == colour;
        return n;
    };
    EXPECT_EQ(lit(100, 100, AQUA), 10);
    EXPECT_EQ(lit(33, 100, CORAL), 4); // cells 0 to 3 are below 3.3
    EXPECT_EQ(lit(33, 100, 0x315064), 6);
    EXPECT_EQ(health_cell(3, 33, 100), CORAL);
    EXPECT_EQ(health_cell(4, 33, 100), 0x315064u);
    EXPECT_EQ(lit(34, 100, AQUA), 4); // 34 % is no longer low
    EXPECT_EQ(lit(70, 140, AQUA), 5);
    EXPECT_EQ(lit(0, 100, 0x315064), 10);
    EXPECT_EQ(lit(50, 0, 0x315064), 10); // a broken maximum shows empty cells, not a division by zero
    EXPECT_TRUE(low_health(33, 100));
}

TEST(Gauges, DashRefillsOverItsCooldown) {
    struct Case {
        float cd;
        bool fins;
        float fill;
    };
    for (auto c : {Case{0, false, 63}, Case{1.14f, false, 0}, Case{0.57f, false, 31.5f}, Case{0, true, 63},
                   Case{0.63f, true, 0}, Case{0.315f, true, 31.5f}, Case{1.14f, true, 0}})
        EXPECT_NEAR(dash_fill(c.cd, c.fins), c.fill, 1e-3f) << c.cd << " fins " << c.fins;
    EXPECT_FLOAT_EQ(energy_fill(100), 73);
    EXPECT_FLOAT_EQ(energy_fill(50), 36.5f);
    EXPECT_FLOAT_EQ(energy_fill(130), 73);
}

TEST(Gauges, GrowLeftForLongLabelsAndStopShortOfTheHealthPanel) {
    // Labels that fit: the design's places, wherever the right edge is.
    Gauges fit = gauge_layout(853.333f, 73, 65);
    EXPECT_FLOAT_EQ(fit.tide.stripe_left, 853.333f - 202);
    EXPECT_FLOAT_EQ(fit.tide.text_left, 853.333f - 185);
    EXPECT_FLOAT_EQ(fit.tide.bar_width, ENERGY_GAUGE);
    EXPECT_FLOAT_EQ(fit.dash.stripe_left + fit.dash.stripe_width, 853.333f - 10);
    EXPECT_FLOAT_EQ(fit.dash.text_width, 65);
    EXPECT_FLOAT_EQ(fit.dash.bar_left, 853.333f - 88);

    // A dash label 10 wider and a tide label 4 wider: the dash gauge grows by 10 to the left, the tide
    // gauge by 4 and moves 10 further; right edges and the gap between them stay.
    Gauges wide = gauge_layout(640, 77, 75);
    EXPECT_FLOAT_EQ(wide.dash.text_width, 75);
    EXPECT_FLOAT_EQ(wide.dash.stripe_left, 640 - 109);
    EXPECT_FLOAT_EQ(wide.dash.bar_width, DASH_GAUGE + 10);
    EXPECT_FLOAT_EQ(wide.tide.text_width, 77);
    EXPECT_FLOAT_EQ(wide.tide.stripe_left, 640 - 216);
    EXPECT_FLOAT_EQ(wide.tide.stripe_left + wide.tide.stripe_width, 640 - 106);
    EXPECT_FLOAT_EQ(gauge_fill(wide.tide, ENERGY_GAUGE, ENERGY_GAUGE), ENERGY_GAUGE + 4);

    // However long the labels, the pair ends at GAUGES_REACH and the rest is left to fitting.
    for (auto [tide, dash] : {std::pair{1000.0f, 1000.0f}, std::pair{1000.0f, 80.0f}}) {
        Gauges g = gauge_layout(640, tide, dash);
        EXPECT_FLOAT_EQ(g.tide.stripe_left, GAUGES_REACH) << tide << " " << dash;
        EXPECT_FLOAT_EQ(g.dash.stripe_left + g.dash.stripe_width, 630) << tide << " " << dash;
    }
}

TEST(GuideColumns, ChipsWidenForTheWidestKeyAsFarAsTheActionsAllow) {
    struct Case {
        float key, action, chip;
    };
    // Keys that fit keep the design's 63-unit chip; wider ones widen it; it stops where the widest action
    // still fits beside it (223.2 - 12 - 114.2 = 97), and a crowded card never makes it narrower.
    for (auto c :
         {Case{30, 84, 63}, Case{52, 114, 63}, Case{70, 114.2f, 81}, Case{120, 114.2f, 97}, Case{120, 200, 63}}) {
        GuideColumns g = guide_columns(223.2f, c.key, c.action);
        EXPECT_NEAR(g.chip, c.chip, 1e-3f) << c.key << " " << c.action;
        EXPECT_NEAR(g.key_box, c.chip - 11, 1e-3f);
        EXPECT_NEAR(g.action_left, c.chip + 12, 1e-3f);
        EXPECT_NEAR(g.action_left + g.action_width, 223.2f, 1e-3f);
    }
}

TEST(Markers, RadiiAndOpacity) {
    EXPECT_FLOAT_EQ(shot_radius(1.5f), 69);
    EXPECT_FLOAT_EQ(shot_radius(0), 69);
    EXPECT_FLOAT_EQ(shot_radius(110.0f / 3.0f), 3);
    EXPECT_FLOAT_EQ(shot_radius(80), 3);
    EXPECT_FLOAT_EQ(shot_radius(10), 11);
    EXPECT_FLOAT_EQ(shield_ring_radius(480, 1), 432); // capped at 0.9 H when close
    EXPECT_FLOAT_EQ(shield_ring_radius(480, 10), 110.4f);
    EXPECT_NEAR(pulse_ring_radius(480, 0.53f), 480 * 0.02f * 1.45f, 1e-3f);
    EXPECT_EQ(saturate(0.85f * 300), 255);
    EXPECT_EQ(saturate(0.3f * 300), 90);
    EXPECT_EQ(saturate(-1), 0);
    EXPECT_EQ(saturate(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_FLOAT_EQ(bar_fraction(450, 900), 0.5f);
    EXPECT_FLOAT_EQ(bar_fraction(950, 900), 1.0f);
}

TEST(Markers, WhichBotsGetChevronsPipsOrNothing) {
    struct Case {
        std::optional<glm::vec2> at;
        bool in_sight;
        BotMark want;
    };
    for (auto c : {Case{glm::vec2(5.0f, 200), true, BotMark::Chevron}, Case{glm::vec2(5.5f, 200), true, BotMark::Shown},
                   Case{glm::vec2(848.4f, 200), true, BotMark::Chevron}, Case{std::nullopt, false, BotMark::Chevron},
                   Case{glm::vec2(400, 200), false, BotMark::Hidden}, Case{glm::vec2(400, -50), true, BotMark::Shown}})
        EXPECT_EQ(bot_mark(c.at, 853.333f, c.in_sight), c.want) << (c.at ? c.at->x : -1.0f) << " " << c.in_sight;

    EXPECT_FALSE(shows_pip(false, 55, 55, false, false)); // a fresh bot nobody aims at
    EXPECT_TRUE(shows_pip(false, 54, 55, false, false));
    EXPECT_TRUE(shows_pip(false, 55, 55, true, false));
    EXPECT_TRUE(shows_pip(false, 55, 55, false, true));
    EXPECT_FALSE(shows_pip(true, 10, 900, true, true)); // the boss has its bar instead
}
