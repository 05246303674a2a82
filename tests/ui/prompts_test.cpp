// The button names in hints: the pad's own with a pad, the loaded bindings' first keys on the keyboard.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/config.hpp"
#include "lib/key_names.hpp"
#include "ui/prompts.hpp"
#include "ui/texts.hpp"

#include "keyboard_prompts.hpp"

// Every text that names a button, in both languages.
static std::vector<const char *> prompt_texts() {
    // Holds pointers, not copies, so the strings behind the texts must outlive the list.
    std::vector<const char *> texts;
    auto both = [&](const Text &text) {
        texts.push_back(text.en);
        texts.push_back(text.zh);
    };
    for (const Text &tip : TIPS)
        both(tip);
    // GUIDE_LOOK_KEYS stays out of this list because the list is also expanded for a pad, while
    // that line is shown only with the keyboard.
    for (const Text &text :
         {BOSS_SHIELD, GAUGE_PULSE, GAUGE_TIDE, GAUGE_DASH, HOME_HINT, GUIDE_FOOTER, PERK_FOOTER, PAUSE_FOOTER})
        both(text);
    // A row's key is a single string shared by both languages, so it is added once and not through
    // both().
    for (const GuideRow &row : GUIDE_ROWS)
        texts.push_back(row.key);
    return texts;
}

TEST(Prompts, WithAPadTheTextsReadAsTheConsolePrintsThem) {
    Prompts pad;
    struct Case {
        const char *text, *want;
    };
    // Only the token is replaced and the spacing around it stays, so the wanted strings must keep
    // their exact runs of spaces.
    for (auto c :
         {Case{HOME_HINT.en, "A   Confirm      SELECT   中文"}, Case{HOME_HINT.zh, "A   确认       SELECT   English"},
          Case{GUIDE_FOOTER.en, "A   Start shift       B   Back"}, Case{PAUSE_FOOTER.zh, "A   选择       B   继续"},
          Case{TIPS[0].zh, "按住 A 连射，按 Y 转向敌人！"}, Case{BOSS_SHIELD.en, "SHIELD   /   RETURN WITH X"},
          Case{GAUGE_DASH.zh, "B   冲刺"}, Case{GUIDE_ROWS[0].key, "D-PAD"}, Case{GUIDE_ROWS[1].key, "L / R"},
          Case{GUIDE_ROWS[2].key, "A / R2"}, Case{GUIDE_ROWS[5].key, "X / L2"}, Case{GUIDE_ROWS[6].key, "START"}})
        EXPECT_EQ(expand_prompt(c.text, pad), c.want);

    // Every button of every prompt has a name on both sources: no token is misspelt.
    Prompts keys = keyboard_prompts(default_config());
    // expand_prompt leaves a token it can't resolve in the text, braces included, so a leftover
    // '{' gives away a wrong name.
    for (const char *text : prompt_texts()) {
        EXPECT_EQ(expand_prompt(text, pad).find('{'), std::string::npos) << text;
        EXPECT_EQ(expand_prompt(text, keys).find('{'), std::string::npos) << text;
    }
    EXPECT_EQ(expand_prompt(GUIDE_LOOK_KEYS.zh, keys).find('{'), std::string::npos);
}

TEST(Prompts, OnTheKeyboardTheyNameTheKeysOfTheLoadedBindings) {
    Prompts keys = keyboard_prompts(default_config());
    struct Case {
        const char *text, *want;
    };
    // The same texts as with a pad now follow default_config: A becomes Space, and B, bound to
    // Backspace, reads Bksp because prompts use the shortened name.
    for (auto c :
         {Case{HOME_HINT.en, "Space   Confirm      O   中文"}, Case{HOME_HINT.zh, "Space   确认       O   English"},
          Case{GUIDE_FOOTER.zh, "Space   开始派送       Bksp   返回"},
          Case{TIPS[0].en, "Hold Space to fire. U finds your mark!"},
          Case{TIPS[9].zh, "护盾开启！等弹幕靠近按 I 反弹！"}, Case{GAUGE_DASH.en, "Bksp   Dash"},
          Case{GUIDE_ROWS[0].key, "ARROWS"}, Case{GUIDE_ROWS[1].key, "Q / E"}, Case{GUIDE_ROWS[2].key, "Space / C"},
          Case{GUIDE_ROWS[5].key, "I / Z"}, Case{GUIDE_ROWS[6].key, "P"},
          Case{GUIDE_LOOK_KEYS.en, "R / F   aim up and down."}})
        EXPECT_EQ(expand_prompt(c.text, keys), c.want);

    // A mapping file that puts Enter first, walks on WASD and unbinds dash.
    InputConfig config = default_config();
    // Asserted, since after a rejected overlay the checks below would compare against the default
    // keys. Slots the JSON doesn't list keep their defaults, which is why O still stands in the
    // home hint.
    ASSERT_TRUE(overlay_user_text(config, R"({"version": 1, "keyboard": {"a": ["Enter", "Space"], "b": [],
        "up": ["KeyW"], "down": ["KeyS"], "left": ["KeyA"], "right": ["KeyD"]}})"));
    Prompts mine = keyboard_prompts(config);
    EXPECT_EQ(expand_prompt(HOME_HINT.en, mine), "Enter   Confirm      O   中文");
    // The four direction keys are joined in the order up, down, left, right: W, S, A, D.
    EXPECT_EQ(expand_prompt(GUIDE_ROWS[0].key, mine), "WSAD");
    // The empty list for b leaves its slot without a key, and the prompt shows a dash in place of
    // the name.
    EXPECT_EQ(expand_prompt(GAUGE_DASH.en, mine), "-   Dash");

    // A key too wide for a chip reads by its keycap abbreviation in every prompt; the rest as printed.
    for (std::string_view key : {"Backspace", "Space", "R-Super", "Up", "F12", ""})
        EXPECT_EQ(shown_key(key), key == "Backspace" ? "Bksp" : key) << key;
}

// Stray braces, an empty token and an unknown name must come back unchanged; the search for a
// leftover '{' in the pad test relies on this.
TEST(Prompts, TextsWithoutAKnownTokenStandAsTheyAre) {
    Prompts pad;
    // A pad has no button of its own for a stick direction.
    for (const char *text : {"", "{", "}", "{}", "a {nothing} b", "{right_stick_up}"})
        EXPECT_EQ(expand_prompt(text, pad), text);
}

TEST(KeyNames, EveryKeyHasAShortAsciiName) {
    for (size_t key = 0; key < KEYS.size(); ++key) {
        std::string_view label = key_label(static_cast<uint8_t>(key));
        EXPECT_FALSE(label.empty()) << KEYS[key].name;
        // Nine is the length of "Backspace", which key_label returns in full; only shown_key
        // shortens it.
        EXPECT_LE(label.size(), 9u) << KEYS[key].name;
        // Spaces and control characters fail the test, and so do bytes above 127, whether char is
        // signed (negative, so below ' ') or unsigned.
        for (char c : label)
            EXPECT_TRUE(c > ' ' && c < 127) << KEYS[key].name;
    }
    struct Case {
        const char *key, *want;
    };
    // Each name must be one that key_index knows, because its result is dereferenced directly.
    for (auto c : {Case{"Enter", "Enter"}, Case{"Backspace", "Backspace"}, Case{"KeyA", "A"}, Case{"Digit7", "7"},
                   Case{"ArrowLeft", "Left"}, Case{"Escape", "Esc"}, Case{"F12", "F12"}, Case{"Slash", "/"}})
        EXPECT_EQ(key_label(*key_index(c.key)), c.want) << c.key;
    // One past the last key gives an empty label. The index is cast to uint8_t, so this holds only
    // while KEYS has fewer than 256 entries; at 256 it would wrap to key 0.
    EXPECT_EQ(key_label(static_cast<uint8_t>(KEYS.size())), "");
    EXPECT_EQ(binding_label(default_config(), index_of(LogicalButton::A)), "Space");
    // L3 has no key by default, and an index equal to the slot count is out of range; both give an
    // empty label.
    EXPECT_EQ(binding_label(default_config(), index_of(LogicalButton::L3)), "");
    EXPECT_EQ(binding_label(default_config(), KEYBOARD_SLOT_COUNT), "");
}
