/*
 * Builds the list of controller lights from an LED class directory and later writes zeros to those
 * marked lit. The lower-cased name of each subdirectory is split into words, which decide whether
 * it is kept and give its side, colour and grouping key. An entry with multi-channel files becomes
 * a light by itself, while single-channel entries that share side and key are gathered into one
 * group, whose limits are worked out after the last entry. Discovery leaves the lit flags false,
 * so leds_off touches only lights marked since then.
 */
#include "feedback/leds.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lib/text.hpp"

constexpr std::array<std::string_view, 7> SKIPPED_PREFIXES{"mmc", "phy", "wlan", "ath", "rtw", "wifi", "rfkill"};
constexpr std::array<std::string_view, 17> SKIPPED_WORDS{
    "pwr",     "kana",    "disk",    "mute",     "alive",    "power",    "status",    "charge",     "battery",
    "numlock", "compose", "micmute", "charging", "capslock", "activity", "heartbeat", "scrolllock",
};

// The two matchers read different parts of a row: word_side compares whole words, rgb_side looks
// at how the text begins. Rows with a single long prefix repeat it to fill the array.
struct SideWords {
    uint8_t side;
    std::string_view letter;
    std::array<std::string_view, 3> words;
    std::array<std::string_view, 2> long_prefixes;
};

constexpr std::array<SideWords, 3> SIDES{{
    {SIDE_LEFT, "l", {"leftstick", "left", "lstick"}, {"left", "left"}},
    {SIDE_RIGHT, "r", {"rightstick", "right", "rstick"}, {"right", "right"}},
    {SIDE_CENTRE, "c", {"center", "centre", "cstick"}, {"center", "centre"}},
}};

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The words are views into `name`, which must outlive them. The loop runs one step past the end to
// close the last word, and empty pieces are dropped, so "a::b-" gives "a" and "b".
static std::vector<std::string_view> words_of(std::string_view name) {
    std::vector<std::string_view> words;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == ':' || name[i] == '-' || name[i] == '_' || name[i] == '.') {
            if (i > start)
                words.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// The side named by the rest of an "rgb:" name, judged on how it begins.
static uint8_t rgb_side(std::string_view rest) {
    for (const SideWords &s : SIDES) {
        if (rest == s.letter || rest.starts_with(s.long_prefixes[0]) || rest.starts_with(s.long_prefixes[1]))
            return s.side;
        // A leading letter counts only before a separator, a digit or "stick": "l1" and "lstick"
        // are left, but "logo" names no side.
        if (rest.starts_with(s.letter) && rest.size() > 1) {
            const std::string_view after = rest.substr(1);
            if (after[0] == '-' || after[0] == ':' || after[0] == '_' || after.starts_with("stick") ||
                is_digit(after[0]))
                return s.side;
        }
    }
    return SIDE_NONE;
}

static uint8_t word_side(std::string_view word, bool gp) {
    for (const SideWords &s : SIDES) {
        if (std::find(s.words.begin(), s.words.end(), word) != s.words.end())
            return s.side;
        // With `gp` set, a side letter may stand alone or before digits only, so "l" and "r2"
        // match and "l2x" does not. The lone letter passes because all_of is true for an empty
        // range.
        if (gp && word.starts_with(s.letter) &&
            std::all_of(word.begin() + 1, word.end(), [](char c) { return is_digit(c); }))
            return s.side;
    }
    return SIDE_NONE;
}

static std::optional<uint8_t> colour_word(std::string_view word) {
    if (word == "red")
        return LED_RED;
    if (word == "green")
        return LED_GREEN;
    if (word == "blue")
        return LED_BLUE;
    return std::nullopt;
}

// The tests differ in reach: "backlight" matches anywhere, a prefix only at the start of the whole
// name, and a listed word only as a whole word. So "gamepad:power" is dropped and "gamepad:power2"
// is not.
static bool skipped(std::string_view lower, const std::vector<std::string_view> &words) {
    if (lower.find("backlight") != std::string_view::npos)
        return true;
    for (std::string_view prefix : SKIPPED_PREFIXES)
        if (lower.starts_with(prefix))
            return true;
    for (std::string_view word : words)
        if (std::find(SKIPPED_WORDS.begin(), SKIPPED_WORDS.end(), word) != SKIPPED_WORDS.end())
            return true;
    return false;
}

static bool exists(const Os &os, const std::string &path) {
    FileStatus st;
    return os.stat(path.c_str(), st) == 0;
}

// The mode test passes if owner, group or others may write, so the trial open decides for this
// process. Nothing is written, which leaves the light as it was.
static bool writable(const Os &os, const std::string &path) {
    FileStatus st;
    if (os.stat(path.c_str(), st) != 0 || (st.mode & 0222) == 0)
        return false;
    const int fd = os.open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    os.close(fd);
    return true;
}

static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

static std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Falls back to 1 when the file is unreadable, malformed, zero or too large for 32 bits, so the
// result is at least 1. "255" and a newline give 255, while "12a" gives 1.
static uint32_t read_max_brightness(const Os &os, const std::string &path) {
    std::string text;
    if (os.read_file(path.c_str(), text) != 0)
        return 1;
    std::string_view s = trim(text);
    // from_chars does not accept a leading plus sign.
    if (s.starts_with('+'))
        s.remove_prefix(1);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size())
        return 1;
    return std::max<uint32_t>(value, 1);
}

// Keeps one entry per word, in file order, with unknown colours as LED_OTHER: "red white blue"
// gives 0, 3, 2. Dropping the unknown ones would shift later channels and make leds_off write too
// few zeros.
static std::vector<uint8_t> read_channels(const Os &os, const std::string &path) {
    std::vector<uint8_t> channels;
    std::string text;
    if (os.read_file(path.c_str(), text) != 0)
        return channels;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_space(text[i]))
            ++i;
        size_t end = i;
        while (end < text.size() && !is_space(text[end]))
            ++end;
        if (end > i) {
            std::string word = text.substr(i, end - i);
            for (char &c : word)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            channels.push_back(colour_word(word).value_or(LED_OTHER));
        }
        i = end;
    }
    return channels;
}

// Saturates instead of wrapping: 70000 becomes 65535, where a plain cast would give 4464.
static uint16_t cap16(uint32_t v) { return static_cast<uint16_t>(std::min<uint32_t>(v, 65535)); }

struct Entry {
    std::string name; // as text
    std::string path;
};

std::vector<Led> discover_leds(const Os &os, const std::string &dir) {
    std::vector<std::string> names;
    std::vector<Led> multis, groups;
    if (os.list_dir(dir.c_str(), names) != 0)
        return multis;
    std::vector<Entry> entries;
    for (const std::string &raw : names) {
        // The path keeps the raw name, because the kernel needs its exact bytes; the text form
        // serves matching and sorting.
        Entry entry{lossy_utf8(raw), dir + "/" + raw};
        FileStatus st;
        if (os.stat(entry.path.c_str(), st) == 0 && S_ISDIR(st.mode))
            entries.push_back(std::move(entry));
    }
    // Sorting first makes the order of members within a group independent of the order in which
    // the directory was listed.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });

    for (const Entry &entry : entries) {
        std::string lower = entry.name;
        for (char &c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        const std::vector<std::string_view> words = words_of(lower);
        if (skipped(lower, words))
            continue;
        // An "rgb:" name is enough only if a side can be read from the rest, so "rgb:l1" qualifies
        // and "rgb:logo" does not.
        const bool rgb_name = lower.size() >= 4 && lower.starts_with("rgb:") && rgb_side(lower.substr(4)) != SIDE_NONE;
        const bool controller =
            lower.find("gamepad") != std::string::npos || lower.find("joystick") != std::string::npos;
        if (!controller && !rgb_name)
            continue;
        const std::string brightness = entry.path + "/brightness";
        if (!exists(os, brightness))
            continue;
        const uint32_t max_brightness = read_max_brightness(os, entry.path + "/max_brightness");

        uint8_t side = rgb_name ? rgb_side(std::string_view(lower).substr(4)) : SIDE_NONE;
        uint8_t colour = LED_OTHER;
        const bool gp = std::any_of(words.begin(), words.end(),
                                    [](std::string_view w) { return w == "joystick" || w == "gamepad" || w == "rgb"; });
        std::string key;
        // Colour words stay out of the key, which is what brings the parts of one light together:
        // "gamepad:left:red" and "gamepad:left:green" both get the key "gamepad:left". If a name
        // holds several colours, the last one counts.
        for (std::string_view word : words) {
            if (const auto c = colour_word(word)) {
                colour = *c;
                continue;
            }
            if (!key.empty())
                key += ':';
            key += word;
            // The first word that names a side settles it; an "rgb:" name already has its side.
            if (!rgb_name && side == SIDE_NONE)
                side = word_side(word, gp);
        }

        const std::string intensity = entry.path + "/multi_intensity";
        const std::string index = entry.path + "/multi_index";
        // Both files are needed; with either one missing, the entry is treated as a single
        // channel.
        if (exists(os, intensity) && exists(os, index)) {
            MultiLed multi{brightness, intensity, read_channels(os, index), false, false};
            multi.writable = writable(os, brightness) && writable(os, intensity);
            const auto known =
                std::count_if(multi.channels.begin(), multi.channels.end(), [](uint8_t c) { return c != LED_OTHER; });
            Led led{side, key, MultiLed{}, cap16(max_brightness), known > 1, multi.writable};
            led.body = std::move(multi);
            multis.push_back(std::move(led));
            continue;
        }

        LedChannel channel{colour, brightness, max_brightness, writable(os, brightness), false};
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const Led &g) { return g.side == side && g.key == key; });
        if (group == groups.end()) {
            // The limit and flags given here are placeholders that the pass over the groups
            // replaces. push_back may invalidate `group`, so it is taken anew from the end.
            groups.push_back(Led{side, key, std::vector<LedChannel>{}, 1, false, true});
            group = groups.end() - 1;
        }
        std::get<std::vector<LedChannel>>(group->body).push_back(std::move(channel));
    }

    for (Led &group : groups) {
        const auto &members = std::get<std::vector<LedChannel>>(group.body);
        // A group is created together with its first member, so this starting value is always
        // replaced. Members with limits 255 and 100 give 100, a level that both can reach.
        uint32_t smallest = UINT32_MAX;
        std::array<bool, 3> colours{};
        group.writable = true;
        for (const LedChannel &m : members) {
            smallest = std::min(smallest, m.max_brightness);
            // LED_OTHER is 3, one past the end of `colours`, and must not be used as an index.
            if (m.colour != LED_OTHER)
                colours[m.colour] = true;
            group.writable = group.writable && m.writable;
        }
        group.max_brightness = cap16(smallest);
        // Counts distinct colours, not members, so two red LEDs do not make a colour light.
        group.is_rgb = std::count(colours.begin(), colours.end(), true) >= 2;
        multis.push_back(std::move(group));
    }
    // The groups were appended after the multi-channel lights, and the stable sort keeps that
    // order where side and key are equal.
    std::stable_sort(multis.begin(), multis.end(),
                     [](const Led &a, const Led &b) { return a.side != b.side ? a.side < b.side : a.key < b.key; });
    return multis;
}

static void write_text(const Os &os, const std::string &path, std::string_view text) {
    os.write_file(path.c_str(), text.data(), text.size());
}

void leds_off(const Os &os, std::vector<Led> &leds) {
    for (Led &led : leds) {
        if (auto *multi = std::get_if<MultiLed>(&led.body)) {
            if (!multi->lit || !multi->writable)
                continue;
            // One zero per channel, separated by spaces: three channels give "0 0 0".
            std::string zeros;
            for (size_t i = 0; i < multi->channels.size(); ++i)
                zeros += i == 0 ? "0" : " 0";
            write_text(os, multi->intensity_path, zeros);
            write_text(os, multi->brightness_path, "0");
            // Cleared whatever the writes returned, so a second call does not repeat them.
            multi->lit = false;
            continue;
        }
        // Each member is judged by its own flags, so one that cannot be written does not keep the
        // others in its group lit.
        for (LedChannel &member : std::get<std::vector<LedChannel>>(led.body)) {
            if (member.lit && member.writable) {
                write_text(os, member.brightness_path, "0");
                member.lit = false;
            }
        }
    }
}
