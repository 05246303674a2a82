// The input mapping file. Whatever the file holds, the bindings that come out name only known keys and
// gamepad positions, once each, never a reserved key, and the deadzones stay in [0, 0.9]. A file that is
// not standard JSON in every byte (a NUL is never part of one) leaves the defaults untouched. And the
// other way round: a valid file made from the same bytes is never refused, read from a file named by the
// variable, and each of its bindings, deadzones and console rows (buttons and axes) takes effect as
// written, without a word on standard error.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "byte_kernel.hpp"
#include "lib/config.hpp"
#include "lib/text.hpp"

namespace {

// Looks at the bindings and deadzones only. Console rows are left to same_rows, because their
// buttons and axes may come back in another order, and from_file is checked by the caller that
// needs it.
bool same(const InputConfig &a, const InputConfig &b) {
    return a.keyboard == b.keyboard && a.gamepad == b.gamepad && a.deadzone_left == b.deadzone_left &&
           a.deadzone_right == b.deadzone_right;
}

// Each code is searched for only among those before it, so a find that stops at begin() + i means
// no earlier copy. With {3, 5, 3}, the search at i = 2 stops at index 0 and the list fails. An
// empty list passes.
template <typename Codes> bool unique_below(const Codes &codes, size_t limit) {
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] >= limit || std::find(codes.begin(), codes.begin() + i, codes[i]) != codes.begin() + i)
            return false;
    return true;
}

void check_config(const InputConfig &config) {
    const KeyMask reserved = reserved_keys();
    for (const auto &keys : config.keyboard) {
        if (!unique_below(keys, KEY_COUNT))
            fault("a keyboard binding with an unknown or repeated key");
        // fault does not return, so a key that reaches key_bit is already known to be below
        // KEY_COUNT.
        for (uint8_t key : keys)
            if ((reserved & key_bit(key)) != 0)
                fault("a reserved key bound");
    }
    for (const auto &codes : config.gamepad)
        if (!unique_below(codes, PAD_BUTTON_COUNT))
            fault("a gamepad binding with an unknown or repeated position");
    // The isfinite test is needed because NaN compares false with both bounds and would slip
    // through them.
    for (float deadzone : {config.deadzone_left, config.deadzone_right})
        if (!std::isfinite(deadzone) || deadzone < 0.0f || deadzone > 0.9f)
            fault("a deadzone outside [0, 0.9]");
}

using Json = nlohmann::json;

// Rows and their keys must match in order, but buttons and axes are compared sorted. They are JSON
// objects, whose members the library keeps in text order ("10" before "9"), while the expected row
// holds them in the order they were drawn.
bool same_rows(const std::vector<ConsoleRow> &a, const std::vector<ConsoleRow> &b) {
    const auto key = [](std::vector<ConsoleButton> buttons) {
        std::vector<std::pair<uint16_t, uint8_t>> out;
        for (const ConsoleButton &button : buttons)
            out.emplace_back(button.code, button.pad);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto axes = [](std::vector<ConsoleAxis> list) {
        std::vector<std::tuple<uint8_t, AxisRole, bool>> out;
        for (const ConsoleAxis &axis : list)
            out.emplace_back(axis.code, axis.role, axis.reversed);
        std::sort(out.begin(), out.end());
        return out;
    };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].keys != b[i].keys || key(a[i].buttons) != key(b[i].buttons) ||
            axes(a[i].axes) != axes(b[i].axes))
            return false;
    return true;
}

// A valid mapping file from the fuzzer's bytes, and the configuration it must give.
std::string valid_file(ByteStream &bytes, InputConfig &want) {
    const KeyMask reserved = reserved_keys();
    Json root = {{"version", 1}};
    Json keyboard = Json::object(), gamepad = Json::object();
    for (size_t slot = 0; slot < KEYBOARD_SLOT_COUNT; ++slot) {
        // An even byte leaves the slot out of the file, so the wanted configuration keeps its
        // default there. Once the bytes run out every slot is left out.
        if ((bytes.byte() & 1) == 0)
            continue;
        std::vector<uint8_t> keys;
        Json names = Json::array();
        // Reserved and repeated keys are dropped, so fewer than the drawn number may remain. When
        // none do, the file holds an empty array and the slot is expected to end up with no keys,
        // not with its default.
        for (size_t n = bytes.byte() % 4; n > 0; --n) {
            const uint8_t key = bytes.byte() % KEY_COUNT;
            if ((reserved & key_bit(key)) == 0 && std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
                names.push_back(KEYS[key].name);
            }
        }
        keyboard[std::string(BINDING_NAMES[slot])] = names;
        want.keyboard[slot] = keys;
    }
    for (size_t button = 0; button < LOGICAL_BUTTON_COUNT; ++button) {
        if ((bytes.byte() & 1) == 0)
            continue;
        std::vector<uint8_t> codes;
        Json names = Json::array();
        // Same scheme as for the keyboard, but with no reserved positions to avoid.
        for (size_t n = bytes.byte() % 4; n > 0; --n) {
            const uint8_t code = bytes.byte() % PAD_BUTTON_COUNT;
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
                codes.push_back(code);
                names.push_back(PAD_BUTTON_NAMES[code]);
            }
        }
        gamepad[std::string(BINDING_NAMES[button])] = names;
        want.gamepad[button] = codes;
    }
    root["keyboard"] = keyboard;
    root["gamepad"] = gamepad;
    // Whole hundredths from 0.00 to 0.90: a byte of 200 gives 200 % 91 = 18, so 0.18. The wanted
    // float is narrowed from the same double that goes into the file, which lets same compare
    // exactly.
    const double left = (bytes.byte() % 91) / 100.0, right = (bytes.byte() % 91) / 100.0;
    root["sticks"] = {{"left", {{"deadzone", left}}}, {"right", {{"deadzone", right}}}};
    want.deadzone_left = static_cast<float>(left);
    want.deadzone_right = static_cast<float>(right);

    Json rows = Json::array();
    for (size_t n = bytes.byte() % 4; n > 0; --n) {
        ConsoleRow row;
        // One to twelve characters. The alphabet has exactly 64 (26 + space + 26 + hyphen + 10),
        // so the index never reaches the terminating zero. A name may begin or end with a space,
        // and two rows may share one.
        for (size_t length = 1 + bytes.byte() % 12; length > 0; --length)
            row.name += "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789"[bytes.byte() % 64];
        Json keys = Json::array(), buttons = Json::object();
        for (size_t k = bytes.byte() % 4; k > 0; --k) {
            const uint16_t code = bytes.u16() % CONSOLE_KEY_CODES;
            keys.push_back(code);
            // The file keeps repeats and the wanted row does not: draws of 5, 7, 5 write [5, 7, 5]
            // and expect {5, 7}.
            if (std::find(row.keys.begin(), row.keys.end(), code) == row.keys.end())
                row.keys.push_back(code);
        }
        for (size_t b = 1 + bytes.byte() % 4; b > 0; --b) {
            const uint16_t code = bytes.u16() % CONSOLE_KEY_CODES;
            const uint8_t pad = bytes.byte() % PAD_BUTTON_COUNT;
            // Assigning to a JSON member again replaces its value, so an earlier button with this
            // code must go from the wanted row too. If code 7 is drawn with position 2 and then
            // with 5, both sides hold only 5.
            std::erase_if(row.buttons, [&](const ConsoleButton &button) { return button.code == code; });
            row.buttons.push_back(ConsoleButton{code, pad});
            buttons[std::to_string(code)] = PAD_BUTTON_NAMES[pad];
        }
        Json axes = Json::object();
        // This n hides the row counter of the outer loop, which keeps its own count.
        for (size_t n = bytes.byte() % 4; n > 0; --n) {
            // One byte gives both role and direction: the remainder picks the role, and the top
            // bit puts a "-" before its name.
            const uint8_t shape = bytes.byte();
            const auto code = static_cast<uint8_t>(bytes.byte() % CONSOLE_AXIS_CODES);
            const auto role = static_cast<AxisRole>(shape % AXIS_ROLE_COUNT);
            const bool reversed = (shape & 0x80) != 0;
            std::erase_if(row.axes, [&](const ConsoleAxis &axis) { return axis.code == code; });
            row.axes.push_back(ConsoleAxis{code, role, reversed});
            axes[std::to_string(code)] =
                (reversed ? "-" : "") + std::string(AXIS_ROLE_NAMES[static_cast<size_t>(role)]);
        }
        rows.push_back({{"name", row.name}, {"keys", keys}, {"buttons", buttons}, {"axes", axes}});
        // The move must come after the JSON row has been built, since that reads row.name.
        want.consoles.push_back(std::move(row));
    }
    root["consoles"] = rows;
    // Indented or on one line, the file must mean the same.
    return root.dump((bytes.byte() & 1) != 0 ? 4 : -1);
}

// Restarts the stream over the input, so the bytes just tried as a raw file now serve as choices
// for building a valid one.
void check_valid_file(const uint8_t *data, size_t size) {
    start_kernel(data, size);
    ByteStream &bytes = stream();
    InputConfig want = default_config();
    const std::string text = valid_file(bytes, want);

    InputConfig overlaid = default_config();
    std::vector<std::string> problems;
    if (!overlay_user_text(overlaid, text, &problems))
        fault("a valid mapping file was refused");
    if (!problems.empty())
        fault("a valid mapping file's console row was told as unusable");
    if (!same(overlaid, want) || !same_rows(overlaid.consoles, want.consoles))
        fault("a valid mapping file's bindings did not take effect as written");

    // The memory file has no name on disk and is reached through /proc/self/fd, so the descriptor
    // must stay open until load_from has returned. Opening that path starts reading at the
    // beginning, although the write left this descriptor at the end.
    const int fd = memfd_create("mapping", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        fault("no memory file for the mapping");
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Either second argument must give the same result for a valid file.
    const InputConfig loaded = InputConfig::load_from(path.c_str(), (bytes.byte() & 1) != 0 ? "1" : nullptr);
    close(fd);
    if (!loaded.from_file || !same(loaded, want) || !same_rows(loaded.consoles, want.consoles))
        fault("a valid mapping file named by the variable was not used as written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    InputConfig config = default_config();
    std::vector<std::string> problems;
    const bool used = overlay_user_text(config, text, &problems);
    if (!used && !same(config, default_config()))
        fault("a mapping file that was refused still changed the bindings");
    if (!used && !problems.empty())
        fault("a mapping file that was refused told of its console rows");
    for (const std::string &problem : problems)
        if (!valid_utf8(problem))
            fault("a console row told in a line that is not UTF-8");
    // The view carries its length, so the search also covers bytes after the first NUL.
    if (used && text.find('\0') != std::string_view::npos)
        fault("a mapping file with a NUL byte was used");
    // Runs after a refusal as well, which puts the defaults through the same rules.
    check_config(config);
    check_valid_file(data, size);
    return 0;
}
