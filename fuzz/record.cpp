// The record file's contents. Any bytes at all parse to some Prefs that survive being written and read
// back, and a record written with any of the white space a text editor may leave between and around its
// fields reads back as exactly the values written.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "byte_kernel.hpp"
#include "main/record.hpp"

namespace {

bool same(const Prefs &a, const Prefs &b) {
    return a.best == b.best && a.chinese == b.chinese && a.music == b.music && a.sound == b.sound &&
           a.motion == b.motion;
}

// ASCII and Unicode white space (tab, line feed, no-break space, ideographic space, line separator)
constexpr std::array<std::string_view, 8> SPACES{" ",        "\t",           "\n",           "\r\n",
                                                 "\xC2\xA0", "\xE3\x80\x80", "\xE2\x80\xA8", "\v"};

std::string spaces(ByteStream &bytes, bool at_least_one) {
    const uint8_t shape = bytes.byte();
    std::string out;
    for (int i = 0; i < (shape & 3) + (at_least_one ? 1 : 0); ++i)
        out += SPACES[(shape >> (2 + i)) % SPACES.size()];
    return out;
}

void check_written_record(ByteStream &bytes) {
    Prefs want;
    want.best = static_cast<int32_t>(bytes.u32());
    const uint8_t switches = bytes.byte();
    want.chinese = switches & 1;
    want.music = switches & 2;
    want.sound = switches & 4;
    want.motion = switches & 8;
    const auto word = [](bool on) { return on ? "true" : "false"; };
    std::string best = std::to_string(want.best);
    if ((switches & 0x10) != 0 && want.best >= 0)
        best.insert(0, "+");
    std::string text = spaces(bytes, false) + best;
    for (bool on : {want.chinese, want.music, want.sound, want.motion})
        text += spaces(bytes, true) + word(on);
    text += spaces(bytes, false);
    if (!same(parse_record(text), want))
        fault("a well-formed record did not read back as written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    unsetenv("QUENDLE_LANG");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const Prefs prefs = parse_record(text);
    if (!same(parse_record(format_record(prefs)), prefs))
        fault("a record did not survive being written and read back");
    start_kernel(data, size);
    check_written_record(stream());
    return 0;
}
