/*
 * Builds small WAV files in memory and checks which of them `wave_shape` accepts and how many
 * frames it reports. The helpers stack up: `put16` and `put32` append numbers, `chunk` wraps a
 * body with a name and length, and `wav` joins a format chunk and a data chunk through `riff`.
 * Nearly every field can be set to a false value, so a test can spoil one property and leave the
 * rest consistent. One test reads real effects from the source tree instead; the last one lists
 * what must be refused.
 */
#include "asset/asset_file.hpp"
#include "asset/wave_header.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Appends the low 16 bits, low byte first as RIFF stores numbers; higher bits are dropped without
// notice.
void put16(std::vector<unsigned char> &bytes, uint32_t value) {
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char> &bytes, uint32_t value) {
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// `length` replaces only the stated length, never the bytes written, which lets a chunk claim more
// or less than it holds. An odd body gets a zero pad byte that the length does not count: 7 bytes
// are stated as 7 but occupy 8. `name` must have at least four characters.
void chunk(std::vector<unsigned char> &bytes, const char *name, const std::vector<unsigned char> &body,
           std::optional<uint32_t> length = std::nullopt) {
    bytes.insert(bytes.end(), name, name + 4);
    put32(bytes, length.value_or(static_cast<uint32_t>(body.size())));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 == 1)
        bytes.push_back(0);
}

// The defaults describe 16-bit mono at 44100 Hz. Designated initializers must follow the order of
// these fields, so reordering them breaks the callers.
struct Format {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    int frame_bytes = -1; // -1: as long as the channels' samples
};

std::vector<unsigned char> fmt_body(Format f) {
    std::vector<unsigned char> body;
    put16(body, f.format);
    put16(body, f.channels);
    put32(body, f.rate);
    // The division rounds down: 24-bit mono gives 3 bytes, 12-bit mono gives 1. An override also
    // feeds the byte rate below, so a frame of 4 bytes states 176400 bytes a second instead of
    // 88200.
    const uint32_t frame = f.frame_bytes >= 0 ? static_cast<uint32_t>(f.frame_bytes) : f.channels * f.bits / 8u;
    put32(body, f.rate * frame);
    put16(body, frame);
    put16(body, f.bits);
    return body;
}

std::vector<unsigned char> riff(const std::vector<unsigned char> &chunks) {
    std::vector<unsigned char> bytes{'R', 'I', 'F', 'F'};
    // The RIFF length counts the four bytes of `WAVE` as well as the chunks, but not the eight
    // bytes before them.
    put32(bytes, static_cast<uint32_t>(chunks.size() + 4));
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E'});
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    return bytes;
}

// The samples start at byte 44: 12 for the RIFF header, 24 for the format chunk and 8 for the data
// chunk's header.
std::vector<unsigned char> wav(Format f, size_t data_bytes, std::optional<uint32_t> claimed = std::nullopt) {
    std::vector<unsigned char> chunks;
    chunk(chunks, "fmt ", fmt_body(f));
    chunk(chunks, "data", std::vector<unsigned char>(data_bytes, 0x11), claimed);
    return riff(chunks);
}

} // namespace

TEST(WaveHeader, TheGamesOwnEffectsHaveTheirShape) {
    for (const char *name : {"tap.wav", "fire.wav", "win.wav"}) {
        std::optional<std::vector<unsigned char>> bytes =
            read_asset((fs::path(CORV_SOURCE_DIR) / "assets/sound" / name).c_str());
        ASSERT_TRUE(bytes) << name;
        std::optional<WaveShape> shape = wave_shape(*bytes);
        ASSERT_TRUE(shape) << name;
        EXPECT_EQ(shape->format, 1) << name;
        EXPECT_EQ(shape->channels, 1) << name;
        EXPECT_EQ(shape->sample_rate, 44100u) << name;
        EXPECT_EQ(shape->sample_bits, 16) << name;
        // Two bytes per mono 16-bit frame plus the 44 header bytes must make up the whole file, so
        // an effect saved with extra chunks fails here.
        EXPECT_EQ(size_t{shape->frames} * 2 + 44, bytes->size()) << name;
    }
}

TEST(WaveHeader, ShapesAndLayoutsTheDecoderPlaysAreAccepted) {
    struct Case {
        const char *what;
        std::vector<unsigned char> bytes;
        uint32_t frames;
    };
    std::vector<unsigned char> extensible_body = fmt_body({.format = 0xfffe, .channels = 2, .bits = 16});
    // The 22 counts the bytes that follow it: 2, 4 and the 16 inserted last.
    put16(extensible_body, 22);
    put16(extensible_body, 16);
    put32(extensible_body, 3);
    extensible_body.insert(extensible_body.end(), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00,
                                                   0xaa, 0x00, 0x38, 0x9b, 0x71});
    std::vector<unsigned char> extensible;
    chunk(extensible, "fmt ", extensible_body);
    // Two 16-bit channels take 4 bytes a frame, so 40 bytes are 10 frames.
    chunk(extensible, "data", std::vector<unsigned char>(40, 0));
    // A list chunk of odd length before the format, padded as RIFF pads it, and a chunk after the data.
    std::vector<unsigned char> listed;
    chunk(listed, "LIST", std::vector<unsigned char>(7, 'x'));
    chunk(listed, "fmt ", fmt_body({}));
    chunk(listed, "data", std::vector<unsigned char>(20, 0));
    chunk(listed, "cue ", std::vector<unsigned char>(4, 0));
    // Frames are whole ones within the claimed length: 7 bytes at 2 a frame give 3, and a claim of
    // 4 bytes gives 2 although 10 are present.
    for (const Case &c :
         {Case{"16-bit mono", wav({}, 200), 100}, Case{"8-bit stereo", wav({.channels = 2, .bits = 8}, 10), 5},
          Case{"24-bit", wav({.bits = 24}, 9), 3}, Case{"32-bit floats", wav({.format = 3, .bits = 32}, 8), 2},
          Case{"a part of a frame at the end", wav({}, 7), 3},
          Case{"a shorter claim than the bytes", wav({}, 10, 4u), 2}, Case{"extensible", riff(extensible), 10},
          Case{"other chunks", riff(listed), 10}}) {
        std::optional<WaveShape> shape = wave_shape(c.bytes);
        ASSERT_TRUE(shape) << c.what;
        EXPECT_EQ(shape->frames, c.frames) << c.what;
    }
}

// The decoder sets aside memory for the frames a header claims: a damaged effect of 47 bytes once asked it for
// eight gigabytes. Whatever the header says, only a sound its bytes hold is decoded.
TEST(WaveHeader, AHeaderItsBytesCannotHoldIsRefused) {
    const std::vector<unsigned char> adpcm_found{0x52, 0x49, 0x46, 0x46, 0x26, 0x1f, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45,
                                                 0x66, 0x6d, 0x74, 0x20, 0x10, 0x00, 0x00, 0x00, 0x11, 0x00, 0x01, 0x00,
                                                 0x44, 0xac, 0x00, 0x00, 0x88, 0x58, 0x01, 0x00, 0x02, 0x00, 0x10, 0x00,
                                                 0x64, 0x61, 0x74, 0x61, 0x02, 0x1f, 0x77, 0xeb, 0x0a, 0xd1, 0xd1};
    std::vector<unsigned char> data_first;
    chunk(data_first, "data", std::vector<unsigned char>(20, 0));
    chunk(data_first, "fmt ", fmt_body({}));
    std::vector<unsigned char> two_formats;
    chunk(two_formats, "fmt ", fmt_body({}));
    chunk(two_formats, "fmt ", fmt_body({.channels = 2}));
    chunk(two_formats, "data", std::vector<unsigned char>(20, 0));
    std::vector<unsigned char> rifx = wav({}, 20);
    rifx[3] = 'X';
    std::vector<unsigned char> cut_format = wav({}, 0);
    // Keeps the 12-byte RIFF header, the 8-byte chunk header and 10 of the format's 16 bytes.
    cut_format.resize(30);
    struct Case {
        const char *what;
        std::vector<unsigned char> bytes;
    };
    // Sizes are chosen to isolate the fault: 18 bytes hold one complete nine-channel frame, and a
    // claim of 21 exceeds the 20 bytes present by one.
    for (const Case &c :
         {Case{"compressed samples the fuzzer found", adpcm_found},
          Case{"a data chunk longer than the file", wav({}, 20, 0xfffffff0u)},
          Case{"a data chunk a byte past the end", wav({}, 20, 21u)}, Case{"no frame at all", wav({}, 1)},
          Case{"compressed samples", wav({.format = 2, .bits = 4}, 20)},
          Case{"12-bit whole numbers", wav({.bits = 12}, 20)},
          Case{"16-bit floats", wav({.format = 3, .bits = 16}, 20)}, Case{"no channel", wav({.channels = 0}, 20)},
          Case{"nine channels", wav({.channels = 9}, 18)}, Case{"no frames a second", wav({.rate = 0}, 20)},
          Case{"a frame of the wrong length", wav({.frame_bytes = 4}, 20)},
          Case{"the data before the format", riff(data_first)}, Case{"two formats", riff(two_formats)},
          Case{"big-endian RIFX", rifx}, Case{"a format chunk cut short", cut_format},
          Case{"no data chunk", riff({'f', 'm', 't', ' ', 16, 0, 0, 0})},
          Case{"not a WAV file", std::vector<unsigned char>(64, 0xa5)}, Case{"nothing", {}}})
        EXPECT_FALSE(wave_shape(c.bytes)) << c.what;
}
