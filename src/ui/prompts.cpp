#include "ui/prompts.hpp"

// The pad's names for the sixteen logical buttons, as the console prints them.
constexpr std::array<std::string_view, LOGICAL_BUTTON_COUNT> PAD_LABELS{
    "UP", "DOWN", "LEFT", "RIGHT", "A", "B", "X", "Y", "L", "R", "L2", "R2", "SELECT", "START", "L3", "R3",
};

// The printed key names that do not fit a key chip at its size, with the abbreviation a keycap uses.
struct ShortKey {
    std::string_view name, shown;
};
constexpr std::array<ShortKey, 1> SHORT_KEYS{{{"Backspace", "Bksp"}}};

std::string_view shown_key(std::string_view name) {
    for (const ShortKey &key : SHORT_KEYS)
        if (key.name == name)
            return key.shown;
    return name;
}

// A key that is not bound reads as a dash rather than vanishing from its sentence.
static std::string_view key_or_dash(std::string_view key) {
    return key.empty() ? std::string_view("-") : shown_key(key);
}

// The four walking and turning keys: "ARROWS" for the arrow keys, the letters run together ("WSAD") when
// each is one character, else the four names with slashes.
static std::string directions(const Prompts &prompts) {
    std::array<std::string_view, 4> keys{};
    bool letters = true;
    for (size_t i = 0; i < 4; ++i) {
        keys[i] = key_or_dash(prompts.keys[i]);
        letters = letters && keys[i].size() == 1;
    }
    if (keys == std::array<std::string_view, 4>{"Up", "Down", "Left", "Right"})
        return "ARROWS";
    std::string out;
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0 && !letters)
            out += '/';
        out += keys[i];
    }
    return out;
}

static bool name_of(std::string_view token, const Prompts &prompts, std::string &out) {
    if (token == "dpad") {
        out += prompts.keyboard ? directions(prompts) : "D-PAD";
        return true;
    }
    for (size_t slot = 0; slot < BINDING_NAMES.size(); ++slot) {
        if (BINDING_NAMES[slot] != token)
            continue;
        if (prompts.keyboard)
            out += key_or_dash(prompts.keys[slot]);
        else if (slot < PAD_LABELS.size())
            out += PAD_LABELS[slot];
        else
            return false; // the stick directions have no button of their own on a pad
        return true;
    }
    return false;
}

std::string expand_prompt(std::string_view text, const Prompts &prompts) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('{', at);
        size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        if (!name_of(text.substr(open + 1, close - open - 1), prompts, out))
            out += text.substr(open, close - open + 1);
        at = close + 1;
    }
    return out;
}
