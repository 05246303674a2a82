// Draws every screen and a busy moment of play at three window shapes in both languages, checks what a
// player would see first on each, and saves the frames as PNGs when CORV_UI_SHOTS names a folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <raylib.h>
#undef GOLD

#include "game/bit_cast.hpp"
#include "game/game.hpp"
#include "lib/config.hpp"
#include "lib/key_names.hpp"
#include "ui/layout.hpp"
#include "ui/palette.hpp"
#include "ui/toolkit.hpp"
#include "ui/ui.hpp"

#include "keyboard_prompts.hpp"

struct Shape {
    int w, h;
};
constexpr Shape SHAPES[] = {{640, 480}, {1280, 720}, {720, 720}};

struct Screens : testing::Test {
    static inline Painter painter{};
    static inline Ui ui{};

    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(640, 480, "interface test");
        painter = Painter::create();
        ui = Ui::create();
        // Every case starts without the title art and the portrait; the ones about art bring stand-ins.
        for (TextureHandle *art : {&ui.cover, &ui.vuv}) {
            if (art->id != 0)
                UnloadTexture(bit_cast<Texture2D>(*art));
            *art = {};
        }
    }
    static void TearDownTestSuite() {
        painter.release();
        ui.release();
        CloseWindow();
    }

    // One frame as the shell draws it, into an image of the given window size.
    static Image shoot(const Game &game, Shape shape, const std::string &name, const Prompts &prompts = {}) {
        float w = static_cast<float>(shape.w), h = static_cast<float>(shape.h);
        if (game.screen != Screen::Home)
            painter.render(game, w, h);
        RenderTexture2D frame = LoadRenderTexture(shape.w, shape.h);
        BeginTextureMode(frame);
        ClearBackground(Color{0x06, 0x23, 0x3a, 255});
        ui.paint(game, painter, w, h, prompts);
        EndTextureMode();
        Image image = LoadImageFromTexture(frame.texture);
        ImageFlipVertical(&image);
        // Blending leaves the target's alpha below opaque; the window ignores it, and so does the picture.
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
        UnloadRenderTexture(frame);
        if (const char *dir = std::getenv("CORV_UI_SHOTS")) {
            std::string file = std::string(dir) + "/" + name + (game.prefs.chinese ? "-zh-" : "-en-") +
                               std::to_string(shape.w) + "x" + std::to_string(shape.h) + ".png";
            ExportImage(image, file.c_str());
        }
        return image;
    }
};

static Game on_screen(Screen screen, bool chinese, int32_t menu = 0) {
    Prefs prefs;
    prefs.chinese = chinese;
    Game game = Game::create(prefs);
    game.screen = screen;
    game.menu = menu;
    game.clock = 2.0f;
    return game;
}

// The final route's boss wave in full swing: the boss under its shield, a charging bot, a hurt bot, one
// behind Vuv, shots both ways, sparks, a damage number, a fresh shot, a hurt flash and a tip.
static Game busy_play(bool chinese) {
    Game game = on_screen(Screen::Play, chinese);
    game.start_route(2);
    game.wave = 2;
    game.bots.clear();
    auto bot = [&](uint32_t kind, glm::vec2 at, int32_t hp, float volley) {
        Bot b;
        b.kind = kind;
        b.at = at;
        b.hp = hp;
        b.volley = volley;
        b.age = 1.0f;
        game.bots.push_back(b);
    };
    bot(BOSS, {0.0f, -3.0f}, 610, 1.4f);
    bot(0, {-3.2f, 3.2f}, 55, 0.3f);
    bot(1, {3.0f, 2.0f}, 20, 1.5f);
    bot(2, {1.0f, 11.5f}, 115, 0.2f);
    game.focus = 0;
    game.ward = 2.1f;
    game.orbs.push_back({{0.6f, 1.3f, 5.5f}, {0.0f, 0.0f, 5.6f}, false});
    game.orbs.push_back({{-1.1f, 1.6f, 2.5f}, {0.0f, 0.0f, -19.0f}, true});
    game.orbs.push_back({{1.8f, 1.5f, 0.5f}, {-1.0f, 0.0f, 5.0f}, false});
    game.burst(game.bots[0].center(), 12, 4.0f, 0xffdc58);
    game.pop.push_back({game.bots[0].center() + glm::vec3(0.0f, 1.0f, 0.0f), 24, 0.3f, true});
    game.muzzle = 0.06f;
    game.impact = game.bots[0].center();
    game.hit = 0.12f;
    game.critical = true;
    game.recoil = 0.6f;
    game.hurt = 0.3f;
    game.hurt_angle = 2.2f;
    game.hp = 31;
    game.energy = 100.0f;
    game.dash_cd = 0.5f;
    game.score = 48210;
    game.chain = 4;
    game.message = 9;
    game.toast = 2.0f;
    game.cues.clear();
    return game;
}

// The same fight a moment later: the shield is down, nobody is aimed at, a tide pulse spreads out during a
// dash, and the low-health tip slides away.
static Game calm_play(bool chinese) {
    Game game = busy_play(chinese);
    game.ward = 0.0f;
    game.focus.reset();
    game.muzzle = 0.0f;
    game.hit = 0.0f;
    game.hurt = 0.0f;
    game.pop.clear();
    game.pulse = 0.3f;
    game.dash = 0.1f;
    game.energy = 40.0f;
    game.chain = 0;
    game.message = 6;
    game.toast = 0.08f;
    return game;
}

static bool near(Color c, uint32_t rgb, int tolerance = 28) {
    return std::abs(c.r - static_cast<int>((rgb >> 16) & 0xff)) <= tolerance &&
           std::abs(c.g - static_cast<int>((rgb >> 8) & 0xff)) <= tolerance &&
           std::abs(c.b - static_cast<int>(rgb & 0xff)) <= tolerance;
}

// Pixels in a canvas-unit box that differ from the given colour.
static int marked(const Image &image, float scale, float x0, float y0, float x1, float y1, uint32_t background) {
    int n = 0;
    for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y)
        for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x)
            n += !near(GetImageColor(image, x, y), background, 10);
    return n;
}

// A flat picture standing in for art that has not been drawn yet.
static TextureHandle flat_picture(int w, int h, Color colour) {
    Image image = GenImageColor(w, h, colour);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return bit_cast<TextureHandle>(texture);
}

static Color at(const Image &image, float scale, float x, float y) {
    return GetImageColor(image, static_cast<int>(x * scale), static_cast<int>(y * scale));
}

TEST_F(Screens, EveryScreenInEveryShapeAndLanguage) {
    for (Shape shape : SHAPES) {
        for (bool chinese : {false, true}) {
            Game home = on_screen(Screen::Home, chinese);
            home.prefs.best = 4520;
            UnloadImage(shoot(home, shape, "home"));
            UnloadImage(shoot(on_screen(Screen::Guide, chinese), shape, "guide"));
            Game paused = on_screen(Screen::Pause, chinese, 1);
            paused.start_route(1);
            paused.screen = Screen::Pause;
            paused.menu = 1;
            paused.prefs.music = false;
            UnloadImage(shoot(paused, shape, "pause"));
            Game perk = on_screen(Screen::Perk, chinese, 1);
            perk.score = 8810;
            UnloadImage(shoot(perk, shape, "perk"));
            Game second_perk = perk;
            second_perk.stage = 1;
            UnloadImage(shoot(second_perk, shape, "perk2"));
            Game lost = on_screen(Screen::Lost, chinese);
            lost.score = 3120;
            lost.delivered = 12;
            lost.elapsed = 187.9f;
            UnloadImage(shoot(lost, shape, "lost"));
            Game won = on_screen(Screen::Won, chinese, 1);
            won.score = 48210;
            won.delivered = 41;
            won.elapsed = 725.0f;
            won.prefs.best = 48210;
            UnloadImage(shoot(won, shape, "won"));
            UnloadImage(shoot(busy_play(chinese), shape, "play"));
            UnloadImage(shoot(calm_play(chinese), shape, "play-calm"));
        }
    }
}

TEST_F(Screens, HomeShowsTheMenuAndOnlyWhatItHas) {
    Game game = on_screen(Screen::Home, false);
    Image plain = shoot(game, {1280, 720}, "home-plain");
    Canvas canvas = fit_canvas(1280, 720);
    float left = canvas.width * 0.057f, mid = canvas.height * 0.5f;
    // The selected first row is a gold band pushed right; the second is dark teal.
    EXPECT_TRUE(near(at(plain, canvas.scale, left + 150, mid + 30), GOLD));
    EXPECT_TRUE(near(at(plain, canvas.scale, left + 150, mid + 76 - 12), 0x0a3449));
    // No title art: the right of the canvas keeps the clear colour.
    EXPECT_TRUE(near(at(plain, canvas.scale, canvas.width - 20, 100), INK, 2));
    // No best line while the best score is 0, no Chinese title in English.
    EXPECT_EQ(marked(plain, canvas.scale, left + 6, mid + 154, left + 200, mid + 170, 0x06233a), 0);
    int english_title = marked(plain, canvas.scale, left + 12, mid - 36, left + 200, mid - 14, 0x06233a);

    game.prefs.best = 4520;
    game.prefs.chinese = true;
    Image chinese = shoot(game, {1280, 720}, "home-best");
    EXPECT_GT(marked(chinese, canvas.scale, left + 6, mid + 154, left + 200, mid + 170, 0x06233a), 0);
    EXPECT_GT(marked(chinese, canvas.scale, left + 12, mid - 36, left + 200, mid - 14, 0x06233a), english_title + 200);
    UnloadImage(plain);
    UnloadImage(chinese);
}

TEST_F(Screens, ArtFillsTheTitleAndThePortraitFrame) {
    ui.cover = flat_picture(1600, 900, Color{0x20, 0x80, 0xc0, 255});
    ui.vuv = flat_picture(64, 64, Color{0x00, 0xff, 0x00, 255});
    Image title = shoot(on_screen(Screen::Home, false), {720, 720}, "home-art");
    Canvas canvas = fit_canvas(720, 720);
    EXPECT_TRUE(near(at(title, canvas.scale, canvas.width - 4, 4), 0x2080c0, 3));
    EXPECT_TRUE(near(at(title, canvas.scale, canvas.width - 4, canvas.height - 4), 0x2080c0, 3));
    Game game = busy_play(false);
    Image play = shoot(game, {640, 480}, "play-art");
    float top = toast_top(480, game.toast);
    EXPECT_TRUE(near(at(play, 1, 37, top + 21), 0x00ff00, 3));
    EXPECT_TRUE(near(at(play, 1, 16, top + 21), GOLD)); // the frame still shows around it
    UnloadImage(title);
    UnloadImage(play);
    UnloadTexture(bit_cast<Texture2D>(ui.cover));
    UnloadTexture(bit_cast<Texture2D>(ui.vuv));
    ui.cover = {};
    ui.vuv = {};
}

TEST_F(Screens, WonHighlightsItsOnlyRowWhateverTheMenuHolds) {
    Game game = on_screen(Screen::Won, false, 1);
    Image image = shoot(game, {640, 480}, "won-menu1");
    StoryFrame f = story_frame(640);
    EXPECT_TRUE(near(at(image, 1, f.left + 5 + f.area * 0.6f, 240 + 143), GOLD));
    UnloadImage(image);
}

TEST_F(Screens, PlayShowsBossBarHealthAndToast) {
    Game game = busy_play(false);
    Image image = shoot(game, {640, 480}, "play-check");
    // Boss health: the coral part of the bar is 610 / 900 of 242 units, the rest the dim track.
    EXPECT_TRUE(near(at(image, 1, 320 - 121 + 10, 76), CORAL));
    EXPECT_TRUE(near(at(image, 1, 320 - 121 + 235, 76), 0x534155));
    // 31 of 100 is low: the first health cells are coral, the fifth is empty.
    EXPECT_TRUE(near(at(image, 1, 92 + 5.5f, 480 - 35), CORAL));
    EXPECT_TRUE(near(at(image, 1, 92 + 4 * 10.4f + 5.5f, 480 - 35), 0x315064));
    // The portrait frame of the toast in the gold accent, with no portrait art drawn over it yet.
    float top = toast_top(480, game.toast);
    EXPECT_TRUE(near(at(image, 1, 16, top + 20), GOLD));
    UnloadImage(image);
}

// Pixels of a canvas-unit box that differ between two frames of the same size.
static int differ(const Image &a, const Image &b, float scale, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y)
        for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x) {
            Color p = GetImageColor(a, x, y), q = GetImageColor(b, x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        }
    return n;
}

// The Zedud Erada a few steps in front of Vuv with its shield up and charging: its ring is wide enough to
// reach the top of the canvas, through the boss bar.
static Game boss_up_close(bool chinese) {
    Game game = on_screen(Screen::Play, chinese);
    game.start_route(2);
    game.wave = 2;
    game.bots.clear();
    Bot boss;
    boss.kind = BOSS;
    boss.at = {0.0f, 0.5f};
    boss.hp = 610;
    boss.volley = 0.3f;
    boss.age = 1.0f;
    game.bots.push_back(boss);
    game.ward = 2.1f;
    game.cues.clear();
    return game;
}

TEST_F(Screens, BossBarLiesOverTheBossOwnMarks) {
    for (bool chinese : {false, true}) {
        Game game = boss_up_close(chinese);
        Image image = shoot(game, {640, 480}, "boss-close");
        std::optional<glm::vec2> seen = painter.project(game.bots[0].center());
        ASSERT_TRUE(seen);
        glm::vec2 c = *seen * glm::vec2(640, 480);
        float r = shield_ring_radius(480, glm::distance(game.bots[0].at, game.player));
        // The ring's top lies above the bar's health row and crosses it inside the bar.
        ASSERT_LT(c.y - r, 74.0f);
        float half = std::sqrt(r * r - (c.y - 76) * (c.y - 76));
        ASSERT_LT(std::abs(c.x - 320) + half, 115.0f);
        // Drawn it is, just under the bar...
        int ring = 0;
        for (float side : {-1.0f, 1.0f}) {
            float x = c.x + side * std::sqrt(r * r - (c.y - 92) * (c.y - 92));
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    ring += near(at(image, 1, x + dx, 92 + dy), AQUA, 60);
        }
        ASSERT_GT(ring, 0) << "the ring is not where this case needs it";
        // ...but the bar is drawn over it, and over the charging "!": its health row is only coral and track.
        int other = 0;
        for (int y = 75; y < 79; ++y)
            for (int x = 200; x < 440; ++x) {
                Color p = GetImageColor(image, x, y);
                other += !near(p, CORAL, 12) && !near(p, 0x534155, 12);
            }
        EXPECT_EQ(other, 0) << (chinese ? "zh" : "en");
        UnloadImage(image);
    }
}

TEST_F(Screens, ChainCounterCarriesADarkShadow) {
    Game game = busy_play(false);
    game.chain = 0;
    Image none = shoot(game, {640, 480}, "chain-none");
    game.chain = 9;
    Image nine = shoot(game, {640, 480}, "chain-nine");
    // "x9  CHAIN" sits at W - 125, mid 60: its shadow adds dark ink pixels two units below the gold.
    auto inky = [](const Image &image) {
        int n = 0;
        for (int y = 50; y < 74; ++y)
            for (int x = 640 - 125; x < 640 - 17; ++x)
                n += near(GetImageColor(image, x, y), INK, 30);
        return n;
    };
    EXPECT_GT(inky(nine), inky(none) + 40);
    UnloadImage(none);
    UnloadImage(nine);
}

TEST_F(Screens, HintsNameKeysOnTheKeyboardAndButtonsOnAPad) {
    Prompts keys = keyboard_prompts(default_config());
    for (bool chinese : {false, true}) {
        // Home's hint bar, the guide's key chips and footer, and the play frame's gauges and tip.
        struct Where {
            Game game;
            float x0, y0, x1, y1;
        };
        Game tip = busy_play(chinese);
        tip.message = 0;
        float top = toast_top(480, tip.toast);
        StoryFrame f = story_frame(640);
        for (const Where &w :
             {Where{on_screen(Screen::Home, chinese), 36, 441, 260, 467},
              Where{on_screen(Screen::Guide, chinese), f.left, 240 - 92, f.left + 63, 240 + 82},
              Where{on_screen(Screen::Guide, chinese), f.left, 240 + 160, f.left + f.area, 240 + 182},
              Where{tip, 640 - 200, 480 - 50, 640 - 12, 480 - 31}, Where{tip, 69, top + 19, 69 + 268, top + 40}}) {
            std::string name = "prompt-" + std::to_string(static_cast<int>(w.game.screen));
            Image pad = shoot(w.game, {640, 480}, name + "-pad");
            Image board = shoot(w.game, {640, 480}, name + "-keys", keys);
            EXPECT_GT(differ(pad, board, 1, w.x0, w.y0, w.x1, w.y1), 30) << int(w.game.screen) << " at " << w.y0;
            UnloadImage(pad);
            UnloadImage(board);
        }
    }
}

TEST_F(Screens, ChineseIdeographsAreAtLeast14UnitsWideAt640x480) {
    ui.scale = 1.0f;
    ui.chinese = true;
    // The face the layout's ideograph width was measured on.
    EXPECT_NEAR(text_length(ui, "王冠乌贼", 50.0f, false) / 200.0f, IDEOGRAPH_WIDTH, 0.01f);
    EXPECT_GE(text_length(ui, "王", CHINESE_SIZE, false), 14.0f);

    // Every Chinese text of the HUD and the story card fits its width at that size, so none is shrunk
    // below it: the tips (also with the keyboard's longest names), the gauges, the route names and the card.
    struct Case {
        std::string text;
        float size, width;
    };
    StoryFrame f = story_frame(640);
    std::vector<Case> cases;
    Prompts keys = keyboard_prompts(default_config());
    for (const Text &tip : TIPS) {
        cases.push_back({expand_prompt(tip.zh, {}), 18, 268});
        cases.push_back({expand_prompt(tip.zh, keys), 18, 268});
    }
    for (const Text &route : ROUTE_LABELS)
        cases.push_back({route.zh, 19, 93});
    cases.push_back({expand_prompt(GAUGE_PULSE.zh, {}), 18, 73});
    cases.push_back({expand_prompt(GAUGE_TIDE.zh, {}), 18, 73});
    cases.push_back({expand_prompt(GAUGE_DASH.zh, {}), 18, 65});
    cases.push_back({expand_prompt(BOSS_SHIELD.zh, keys), 16, 220});
    for (const GuideRow &row : GUIDE_ROWS)
        cases.push_back({row.action.zh, 19, f.area - 75});
    for (const Text &line : {GUIDE_STICKS, GUIDE_LETTERS, RESULT_WON, RESULT_LOST})
        cases.push_back({line.zh, 17, f.area});
    cases.push_back({expand_prompt(GUIDE_FOOTER.zh, {}), 19, f.area});
    cases.push_back({expand_prompt(GUIDE_FOOTER.zh, keys), 19, f.area});
    for (const Gift &gift : GIFTS)
        cases.push_back({gift.effect.zh, 18, f.area - 6});
    for (const Case &c : cases)
        EXPECT_LE(label_length(ui, c.text.c_str(), c.size), c.width) << c.text;
}
