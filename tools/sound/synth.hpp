// Small deterministic synthesis kit for the game's effects and music: oscillators, envelopes, filters, a noise
// source with its own generator, and 16-bit WAV output. Everything is plain double arithmetic, so the same build
// writes the same bytes every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

// A mono or interleaved-stereo buffer of samples in [-1, 1].
struct Buffer {
    int channels = 1;
    std::vector<double> samples;

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

Buffer mono(double seconds);
Buffer stereo(double seconds);

// The noise source: a linear congruential generator, so every run hears the same hiss.
struct Noise {
    uint32_t state = 0x2545F491u;
    double next(); // uniform in [-1, 1)
};

// A one-pole low-pass and a state-variable filter with a resonant band-pass output.
struct OnePole {
    double y = 0.0;
    double step(double x, double cutoff_hz);
};

struct Svf {
    double low = 0.0, band = 0.0;
    // Returns the band-pass output; `low` keeps the low-pass one.
    double step(double x, double cutoff_hz, double q);
};

// Oscillators by phase in cycles.
double sine(double phase);
double tri(double phase);
double saw(double phase);
double square(double phase, double duty = 0.5);

// Attack-decay envelope: a linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
double ad(double t, double attack, double decay);
// A smooth fade in over [0, in] and out over the last `out` seconds of `length`.
double fade(double t, double length, double in, double out);

double midi_hz(double note);

// Adds `source` into `into` at frame `at`, scaled by `gain` and placed by `pan` (-1 left, 1 right) when `into` is
// stereo. Frames past the end wrap round to the start when `wrap` is set, so a loop's tails sound at its beginning.
void mix(Buffer &into, const Buffer &source, double at_seconds, double gain, double pan = 0.0, bool wrap = false);

// Scales the buffer so its peak is `peak`.
void normalise(Buffer &buffer, double peak);
// Takes out any offset from zero (square waves with an uneven duty carry one), with a gentle 20 Hz high-pass.
void dc_block(Buffer &buffer);
// Soft saturation that keeps a loud mix under full scale.
void saturate(Buffer &buffer, double drive);

bool write_wav(const std::string &path, const Buffer &buffer);

// Fills a mono buffer sample by sample from f(t), t in seconds, and takes out any DC offset.
template <typename F> Buffer render(double seconds, F f) {
    Buffer b = mono(seconds);
    for (size_t i = 0; i < b.samples.size(); ++i)
        b.samples[i] = f(static_cast<double>(i) / RATE);
    dc_block(b);
    return b;
}
