/*
 * Turns times, pitches and levels into sample buffers and writes them as 16-bit WAV. Oscillators
 * and envelopes depend only on their arguments, while the noise source and filters carry state
 * between calls, so they must be stepped once per sample, in order. Rendered voices are summed by
 * mix without a limit; saturate and normalise manage the level, and write_wav clips what still
 * exceeds full scale.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

Buffer mono(double seconds) {
    Buffer b;
    b.samples.assign(static_cast<size_t>(std::lround(seconds * RATE)), 0.0);
    return b;
}

Buffer stereo(double seconds) {
    Buffer b;
    b.channels = 2;
    b.samples.assign(2 * static_cast<size_t>(std::lround(seconds * RATE)), 0.0);
    return b;
}

double Noise::next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits run from 0 to 16777215, so the result stays just below 1. The low bits are
    // dropped because they repeat soonest in this kind of generator.
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
}

double OnePole::step(double x, double cutoff_hz) {
    double a = 1.0 - std::exp(-2.0 * PI * cutoff_hz / RATE);
    y += a * (x - y);
    return y;
}

double Svf::step(double x, double cutoff_hz, double q) {
    // Capping the cutoff at 7350 Hz keeps f at 1 or less, as 2 * sin(PI / 6) = 1; this filter form
    // turns unstable when f grows too large.
    double f = 2.0 * std::sin(PI * std::min(cutoff_hz, RATE / 6.0) / RATE);
    double high = x - low - band / q;
    band += f * high;
    low += f * band;
    return band;
}

double sine(double phase) { return std::sin(2.0 * PI * phase); }

double tri(double phase) {
    double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double saw(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }

double square(double phase, double duty) { return phase - std::floor(phase) < duty ? 1.0 : -1.0; }

double ad(double t, double attack, double decay) {
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double fade(double t, double length, double in, double out) {
    double g = 1.0;
    if (in > 0.0 && t < in)
        g *= 0.5 - 0.5 * std::cos(PI * t / in);
    // The clamp holds the gain at zero past the end, where the cosine would otherwise make it rise
    // again.
    if (out > 0.0 && t > length - out)
        g *= 0.5 - 0.5 * std::cos(PI * std::max(length - t, 0.0) / out);
    return g;
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void mix(Buffer &into, const Buffer &source, double at_seconds, double gain, double pan, bool wrap) {
    size_t frames = into.frames();
    if (frames == 0)
        return;
    size_t at = static_cast<size_t>(std::lround(at_seconds * RATE));
    // Equal-power panning: the squared gains add up to gain squared, so the centre gives each side
    // about 0.707 of it. Pan must stay within -1 to 1 to keep the roots real.
    double left = gain * std::sqrt(0.5 * (1.0 - pan));
    double right = gain * std::sqrt(0.5 * (1.0 + pan));
    for (size_t i = 0; i < source.frames(); ++i) {
        size_t f = at + i;
        if (f >= frames) {
            if (!wrap)
                break;
            f %= frames;
        }
        double l = source.samples[i * source.channels];
        double r = source.samples[i * source.channels + source.channels - 1];
        if (into.channels == 1) {
            into.samples[f] += gain * 0.5 * (l + r);
        } else {
            into.samples[2 * f] += left * l;
            into.samples[2 * f + 1] += right * r;
        }
    }
}

void normalise(Buffer &buffer, double peak) {
    double top = 0.0;
    for (double s : buffer.samples)
        top = std::max(top, std::fabs(s));
    if (top <= 0.0)
        return;
    for (double &s : buffer.samples)
        s *= peak / top;
}

void dc_block(Buffer &buffer) {
    // About 0.997. A constant input makes x - x1 zero, so y1 decays towards zero.
    double r = std::exp(-2.0 * PI * 20.0 / RATE);
    for (int c = 0; c < buffer.channels; ++c) {
        double x1 = 0.0, y1 = 0.0;
        for (size_t i = static_cast<size_t>(c); i < buffer.samples.size(); i += static_cast<size_t>(buffer.channels)) {
            double x = buffer.samples[i];
            y1 = x - x1 + r * y1;
            x1 = x;
            buffer.samples[i] = y1;
        }
    }
}

void saturate(Buffer &buffer, double drive) {
    for (double &s : buffer.samples)
        s = std::tanh(drive * s) / std::tanh(drive);
}

static void put16(std::FILE *f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

static void put32(std::FILE *f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v & 0xffff));
    put16(f, static_cast<uint16_t>(v >> 16));
}

bool write_wav(const std::string &path, const Buffer &buffer) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    uint32_t data = static_cast<uint32_t>(buffer.samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header, then the
    // samples.
    put32(f, 36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1); // integer PCM
    put16(f, static_cast<uint16_t>(buffer.channels));
    put32(f, RATE);
    put32(f, static_cast<uint32_t>(RATE * buffer.channels * 2));
    put16(f, static_cast<uint16_t>(buffer.channels * 2));
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, data);
    for (double s : buffer.samples) {
        // Scaling by 32767 keeps 1.0 within int16_t, where 32768 would overflow.
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // The flag is read before fclose ends the stream; fclose is tested as well because its final
    // flush can fail.
    bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}
