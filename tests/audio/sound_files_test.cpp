// The committed effects and music: what the generator makes, and what the game can load and loop.
#include "audio/bank.hpp"

#include <raylib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

static const fs::path ROOT = CORV_SOURCE_DIR;

struct Decoded {
    unsigned rate = 0, channels = 0;
    std::vector<float> samples; // interleaved
    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

static Decoded decode(const fs::path &path) {
    Decoded d;
    Wave wave = LoadWave(path.c_str());
    if (!IsWaveValid(wave))
        return d;
    float *samples = LoadWaveSamples(wave);
    d.rate = wave.sampleRate;
    d.channels = wave.channels;
    d.samples.assign(samples, samples + static_cast<size_t>(wave.frameCount) * wave.channels);
    UnloadWaveSamples(samples);
    UnloadWave(wave);
    return d;
}

static std::string bytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

static double rms(const std::vector<float> &s) {
    double sum = 0.0;
    for (float v : s)
        sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / s.size());
}

static fs::path name_of(const char *asset) { return fs::path(asset).filename(); }

TEST(SoundFiles, RegeneratingReproducesTheCommittedFiles) {
    fs::path out = fs::temp_directory_path() / ("corv-sound-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string command = std::string("'") + CORV_SOUND_TOOL + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the generator failed (is lame installed?)";

    for (const EffectSpec &spec : BANK) {
        fs::path name = name_of(spec.path);
        EXPECT_EQ(bytes(out / name), bytes(ROOT / spec.path)) << name << " differs from its generator";
    }
    // Encoder builds differ, so the loops are compared by what they decode to.
    for (const char *track : TRACK_FILES) {
        Decoded fresh = decode(out / name_of(track));
        Decoded kept = decode(ROOT / track);
        ASSERT_GT(kept.frames(), 0u) << track;
        ASSERT_EQ(fresh.rate, kept.rate) << track;
        ASSERT_EQ(fresh.channels, kept.channels) << track;
        ASSERT_NEAR(double(fresh.frames()), double(kept.frames()), 2304.0) << track;
        size_t n = std::min(fresh.samples.size(), kept.samples.size());
        std::vector<float> diff(n);
        for (size_t i = 0; i < n; ++i)
            diff[i] = fresh.samples[i] - kept.samples[i];
        EXPECT_LT(rms(diff), 0.03 * rms(kept.samples)) << track << " no longer matches its generator";
    }
    fs::remove_all(out);
}

TEST(SoundFiles, EffectsAreShortCleanAndLoud) {
    for (const EffectSpec &spec : BANK) {
        Decoded d = decode(ROOT / spec.path);
        ASSERT_EQ(d.channels, 1u) << spec.path;
        EXPECT_EQ(d.rate, 44100u) << spec.path;
        double seconds = double(d.frames()) / d.rate;
        EXPECT_GE(seconds, 0.05) << spec.path;
        EXPECT_LE(seconds, 2.5) << spec.path;
        float peak = 0.0f;
        double mean = 0.0;
        for (float v : d.samples) {
            peak = std::max(peak, std::fabs(v));
            mean += v;
        }
        mean /= double(d.samples.size());
        EXPECT_GT(peak, 0.4f) << spec.path << " is too quiet";
        EXPECT_LT(peak, 0.99f) << spec.path << " clips";
        EXPECT_LT(std::fabs(mean), 0.01) << spec.path << " sits off zero";
    }
}

// Every effect starts and ends at rest, so a voice clicks neither as it starts nor as it stops, and it lasts
// no longer than it sounds: the game will not restart an alert that is still playing its silent tail.
TEST(SoundFiles, EffectsStartAndEndAtRestWithoutASilentTail) {
    constexpr float REST = 100.0f / 32768.0f; // a step this small does not click
    constexpr float QUIET = 0.01f;            // -40 dB of full scale
    for (const EffectSpec &spec : BANK) {
        Decoded d = decode(ROOT / spec.path);
        ASSERT_GT(d.frames(), 0u) << spec.path;
        EXPECT_LE(std::fabs(d.samples.front()), REST) << spec.path << " starts on " << d.samples.front();
        EXPECT_LE(std::fabs(d.samples.back()), REST) << spec.path << " ends on " << d.samples.back();
        size_t last = d.samples.size();
        while (last > 0 && std::fabs(d.samples[last - 1]) < QUIET)
            --last;
        double tail_ms = double(d.samples.size() - last) * 1000.0 / d.rate;
        EXPECT_LE(tail_ms, 60.0) << spec.path << " ends in " << tail_ms << " ms of near-silence";
    }
}

TEST(SoundFiles, MusicLoopsRunWithoutASeam) {
    for (const char *track : TRACK_FILES) {
        Decoded d = decode(ROOT / track);
        ASSERT_EQ(d.channels, 2u) << track;
        double seconds = double(d.frames()) / d.rate;
        EXPECT_GE(seconds, 30.0) << track;
        EXPECT_LE(seconds, 90.0) << track;

        // The step from the last frame back to the first is no bigger than the steps the music makes anyway.
        std::vector<float> steps;
        for (size_t i = 2; i < d.samples.size(); ++i)
            steps.push_back(std::fabs(d.samples[i] - d.samples[i - 2]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        float usual = steps[steps.size() * 999 / 1000];
        size_t last = d.samples.size() - 2;
        for (size_t c = 0; c < 2; ++c)
            EXPECT_LE(std::fabs(d.samples[c] - d.samples[last + c]), usual) << track << " clicks at the loop";

        // No gap of encoder padding at either end.
        size_t edge = d.rate / 20 * 2;
        std::vector<float> head(d.samples.begin(), d.samples.begin() + edge);
        std::vector<float> tail(d.samples.end() - edge, d.samples.end());
        EXPECT_GT(rms(head), 0.01) << track << " starts with a gap";
        EXPECT_GT(rms(tail), 0.01) << track << " ends with a gap";
    }
}
