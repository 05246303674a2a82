// The game's own asset loads over any bytes. The file under an asset's name is read by the asset reader and
// decoded by raylib as the game decodes it: the pictures as PNG (read_picture), the effects as WAV (read_effect, whose
// header check comes before raylib's LoadWaveFromMemory), the tracks as MP3 (the bytes that LoadMusicStreamFromMemory
// streams, decoded whole). Whatever the bytes, nothing crashes, leaks or hangs, and what comes back is what it claims
// to be; no descriptor is left open.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <raylib.h>

#include "asset/asset_file.hpp"
#include "asset/asset_loads.hpp"
#include "asset/picture_header.hpp"
#include "asset/wave_header.hpp"
#include "byte_kernel.hpp"
#include "descriptors.hpp"

namespace {

std::string folder;

std::string put(const char *name, const uint8_t *data, size_t size) {
    std::string path = folder + "/" + name;
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        fault("the fuzzer's own file could not be written");
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        fault("the fuzzer's own file could not be written");
    std::fclose(file);
    return path;
}

void check_picture(const std::string &path) {
    Image picture = read_picture(path.c_str());
    if (picture.data != nullptr) {
        if (picture.width < 1 || picture.height < 1 || static_cast<uint32_t>(picture.width) > MAX_PICTURE_SIDE ||
            static_cast<uint32_t>(picture.height) > MAX_PICTURE_SIDE)
            fault("a picture larger than a texture may be, or empty");
        if (GetPixelDataSize(picture.width, picture.height, picture.format) <= 0)
            fault("a picture of a format without pixels");
    }
    UnloadImage(picture);
}

void check_wave(const Wave &wave) {
    if (!IsWaveValid(wave))
        return;
    if (wave.channels < 1 || wave.sampleRate < 1 ||
        (wave.sampleSize != 8 && wave.sampleSize != 16 && wave.sampleSize != 32))
        fault("a sound of a shape no device plays");
}

void check_effect(const std::string &path) {
    Wave wave = read_effect(path.c_str());
    check_wave(wave);
    if (IsWaveValid(wave)) {
        std::optional<std::vector<unsigned char>> bytes = read_asset(path.c_str());
        std::optional<WaveShape> shape = bytes ? wave_shape(*bytes) : std::nullopt;
        if (!shape || wave.frameCount > shape->frames || wave.channels != shape->channels)
            fault("a sound longer or wider than its header says");
    }
    UnloadWave(wave);
}

void check_track(const std::string &path) {
    std::optional<std::vector<unsigned char>> bytes = load_asset(path.c_str());
    if (!bytes)
        return;
    // Without a sound device the stream itself does not open; the game then lets the track go, as here.
    Music music = LoadMusicStreamFromMemory(".mp3", bytes->data(), static_cast<int>(bytes->size()));
    UnloadMusicStream(music);
    Wave whole = LoadWaveFromMemory(".mp3", bytes->data(), static_cast<int>(bytes->size()));
    check_wave(whole);
    UnloadWave(whole);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SetTraceLogLevel(LOG_NONE);
    route_asset_reads();
    char name[] = "/tmp/corv-fuzz-assets-XXXXXX";
    if (mkdtemp(name) == nullptr)
        fault("no folder for the fuzzer's files");
    folder = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const size_t before = open_descriptors();
    check_picture(put("title.png", data, size));
    check_effect(put("tap.wav", data, size));
    check_track(put("home.mp3", data, size));
    if (open_descriptors() != before)
        fault("a descriptor left open by the asset reader");
    return 0;
}
