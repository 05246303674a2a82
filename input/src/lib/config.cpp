#include "lib/config.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "default_json.hpp"
#include "lib/console_rows.hpp"
#include "lib/text.hpp"
#include "reserved_json.hpp"

using Json = nlohmann::json;

// A mapping file is a few kilobytes; anything far larger is not one and is not read into memory.
constexpr size_t MAX_CONFIG_BYTES = 1 << 20;

// Must not return: callers go on to use the pointer or index whose check has just failed.
void broken_builtin_file(const char *message) {
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

// The pointer refers into `object` and is valid only as long as that JSON value lives unchanged.
static const Json *member(const Json &object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Keyboard slots: known key names in order, first occurrence wins, reserved keys removed; a list
// that only named reserved keys keeps the slot's previous binding.
static void overlay_keyboard(InputConfig &config, const Json &section, KeyMask reserved) {
    for (size_t slot = 0; slot < KEYBOARD_SLOT_COUNT; ++slot) {
        const Json *value = member(section, BINDING_NAMES[slot]);
        if (value == nullptr || !value->is_array())
            continue;
        std::vector<uint8_t> keys;
        bool recognised = false;
        for (const Json &element : *value) {
            if (!element.is_string())
                continue;
            const auto index = key_index(element.get_ref<const std::string &>());
            if (!index)
                continue;
            recognised = true;
            if (std::find(keys.begin(), keys.end(), *index) == keys.end())
                keys.push_back(*index);
        }
        std::erase_if(keys, [&](uint8_t k) { return (reserved & key_bit(k)) != 0; });
        // `recognised` separates a list emptied by the reserved filter, which changes nothing,
        // from one that was empty or held no known name, which clears the slot.
        if (keys.empty() && recognised)
            continue;
        config.keyboard[slot] = std::move(keys);
    }
}

static void overlay_gamepad(InputConfig &config, const Json &section) {
    for (size_t button = 0; button < LOGICAL_BUTTON_COUNT; ++button) {
        const Json *value = member(section, BINDING_NAMES[button]);
        if (value == nullptr || !value->is_array())
            continue;
        std::vector<uint8_t> codes;
        for (const Json &element : *value) {
            if (!element.is_string())
                continue;
            const auto code = pad_button_code(element.get_ref<const std::string &>());
            if (code && std::find(codes.begin(), codes.end(), *code) == codes.end())
                codes.push_back(*code);
        }
        // No buttons are reserved, so an empty list or one without a known name leaves the button
        // unbound.
        config.gamepad[button] = std::move(codes);
    }
}

// A missing stick or a value that is not a number keeps the current deadzone; otherwise -1 becomes
// 0 and 5 becomes 0.9.
static void overlay_deadzone(float &deadzone, const Json &sticks, std::string_view side) {
    const Json *stick = member(sticks, side);
    if (stick == nullptr || !stick->is_object())
        return;
    const Json *value = member(*stick, "deadzone");
    if (value == nullptr || !value->is_number())
        return;
    // Clamped before narrowing, so a huge number cannot overflow the float.
    deadzone = static_cast<float>(std::clamp(value->get<double>(), 0.0, 0.9));
}

InputConfig defaults_from_text(std::string_view text) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        broken_builtin_file("spec/default.json does not parse as a JSON object");
    const Json *keyboard = member(root, "keyboard");
    if (keyboard == nullptr || !keyboard->is_object())
        broken_builtin_file("spec/default.json keyboard");
    const Json *gamepad = member(root, "gamepad");
    if (gamepad == nullptr || !gamepad->is_object())
        broken_builtin_file("spec/default.json gamepad");
    InputConfig config;
    // A zero mask filters nothing: the built-in bindings are taken without a check against the
    // reserved keys.
    overlay_keyboard(config, *keyboard, 0);
    overlay_gamepad(config, *gamepad);
    return config;
}

KeyMask reserved_from_text(std::string_view text) {
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        broken_builtin_file("spec/reserved.json does not parse as a JSON object");
    const Json *keys = member(root, "keys");
    if (keys == nullptr || !keys->is_array())
        broken_builtin_file("spec/reserved.json keys");
    KeyMask mask = 0;
    for (const Json &name : *keys) {
        const auto index = name.is_string() ? key_index(name.get_ref<const std::string &>()) : std::nullopt;
        // An unknown name ends the program instead of being skipped, since skipping it would leave
        // that key open to user bindings.
        if (!index)
            broken_builtin_file("a reserved key in KEYS");
        mask |= key_bit(*index);
    }
    return mask;
}

// The reference is to one shared object, so a caller that wants to change settings works on a
// copy, as load_from does.
const InputConfig &default_config() {
    static const InputConfig config = defaults_from_text(DEFAULT_JSON);
    return config;
}

KeyMask reserved_keys() {
    static const KeyMask mask = reserved_from_text(RESERVED_JSON);
    return mask;
}

bool overlay_user_text(InputConfig &config, std::string_view text, std::vector<std::string> *problems) {
    // The JSON reader takes a NUL byte for the end of the text and would use whatever came before it;
    // standard JSON has no raw NUL anywhere, so a file holding one is not a mapping file.
    if (!valid_utf8(text) || text.find('\0') != std::string_view::npos)
        return false;
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return false;
    const Json *version = member(root, "version");
    if (version == nullptr || !version->is_number_unsigned() || version->get<uint64_t>() != 1)
        return false;
    if (const Json *keyboard = member(root, "keyboard"); keyboard != nullptr && keyboard->is_object())
        overlay_keyboard(config, *keyboard, reserved_keys());
    if (const Json *gamepad = member(root, "gamepad"); gamepad != nullptr && gamepad->is_object())
        overlay_gamepad(config, *gamepad);
    if (const Json *sticks = member(root, "sticks"); sticks != nullptr && sticks->is_object()) {
        overlay_deadzone(config.deadzone_left, *sticks, "left");
        overlay_deadzone(config.deadzone_right, *sticks, "right");
    }
    if (const Json *consoles = member(root, "consoles"); consoles != nullptr && consoles->is_array())
        read_console_rows(*consoles, repeated_row_keys(text), config.consoles, problems);
    return true;
}

// Only a regular file is read: a directory, a pipe or a device node named by the variable gives the
// defaults instead of an error, a wait or an endless read.
bool read_small_file(const char *path, std::string &out) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before fstat could
    // refuse it.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= MAX_CONFIG_BYTES;
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
        // The size is checked again because the file may grow after fstat. `out` should arrive
        // empty, as earlier content counts towards the limit, and it may hold part of the file
        // when the result is false.
        ok = out.size() <= MAX_CONFIG_BYTES;
    }
    ::close(fd);
    return ok;
}

InputConfig InputConfig::load_from(const char *config_path, const char *swap_ab) {
    InputConfig config = default_config();
    if (config_path != nullptr && config_path[0] != '\0') {
        config.from_file = true;
        std::string text;
        InputConfig overlaid = config;
        std::vector<std::string> problems;
        if (read_small_file(config_path, text) && overlay_user_text(overlaid, text, &problems))
            config = std::move(overlaid);
        // A player who wrote a row wants to know why their console still plays as before.
        report_row_problems(config_path, problems);
    }
    // Some consoles label their face buttons the other way round; only the built-in layout follows.
    if (swap_ab != nullptr && std::strcmp(swap_ab, "1") == 0 && !config.from_file) {
        for (auto &codes : config.gamepad)
            for (uint8_t &code : codes)
                if (code <= 1)
                    code = 1 - code;
    }
    return config;
}

// getenv gives null for an unset variable, which load_from accepts for both arguments.
InputConfig InputConfig::load() {
    return load_from(std::getenv("QUENDLE_INPUT_CONFIG"), std::getenv("QUENDLE_SWAP_AB"));
}
