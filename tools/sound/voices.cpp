/*
 * Builds each instrument as a function of time that render calls once per sample, from the first
 * to the last. Phases, filters and noise sources are locals captured by reference, so every note
 * starts from fresh state and equal arguments give equal samples. Each voice shapes its sources
 * with an envelope and a closing fade, because the exponential decays never reach zero and a cut
 * tail would click.
 */
#include "voices.hpp"

#include <cmath>

// A note held for `held` seconds that then dies away over `release`.
static double gate(double t, double attack, double held, double release) {
    // The rise carries on into the release, so a note shorter than its attack starts dying away
    // from the level it has reached, without a jump. A zero attack skips the division.
    double a = attack > 0.0 ? std::min(t / attack, 1.0) : 1.0;
    if (t <= held)
        return a;
    return a * std::exp(-(t - held) / release);
}

Buffer pluck(double hz, double seconds) {
    double length = seconds + 0.9;
    return render(length, [&](double t) {
        double body = std::sin(2 * PI * hz * t) * std::exp(-t / 0.45);
        double tine = 0.25 * std::sin(2 * PI * hz * 4.0 * t) * std::exp(-t / 0.05);
        double knock = 0.15 * tri(hz * 2.0 * t) * std::exp(-t / 0.12);
        // The strike decays at its own rate whatever the value of seconds, which only lengthens
        // the buffer. The 2 ms ramp hides the step from tri, which starts at -1.
        return (body + tine + knock) * std::min(t / 0.002, 1.0) * fade(t, length, 0.0, 0.05);
    });
}

Buffer pad(double hz, double seconds, double bright) {
    double length = seconds + 0.8;
    OnePole lp1, lp2;
    return render(length, [&](double t) {
        // The small detunings beat slowly, 1.76 Hz between the first two at 440 Hz, and the phase
        // offsets keep the saws from jumping together at the start.
        double s = saw(hz * t) + saw(hz * 1.004 * t + 0.3) + 0.6 * saw(hz * 0.997 * t + 0.7) + 0.5 * sine(hz * 0.5 * t);
        double breathe = 1.0 + 0.15 * std::sin(2 * PI * 0.4 * t);
        double v = lp2.step(lp1.step(s, bright * breathe), bright * 1.5);
        return 0.35 * v * gate(t, 0.35, seconds, 0.25) * fade(t, length, 0.0, 0.1);
    });
}

Buffer bass(double hz, double seconds, double bright) {
    double length = seconds + 0.15;
    OnePole lp1, lp2;
    return render(length, [&](double t) {
        double s = 0.6 * saw(hz * t) + 0.4 * square(hz * t, 0.5);
        // Falls from twice bright to 0.4 of it, so 500 gives 1000 Hz sinking to 200. The sine
        // added after the filters keeps the fundamental as they close.
        double cutoff = bright * (0.4 + 1.6 * std::exp(-t / 0.08));
        double v = lp2.step(lp1.step(s, cutoff), cutoff) + 0.6 * sine(hz * t);
        return v * gate(t, 0.004, seconds, 0.04) * fade(t, length, 0.0, 0.02);
    });
}

Buffer lead(double hz, double seconds, double bright) {
    double length = seconds + 0.3;
    OnePole lp;
    double phase = 0.0;
    return render(length, [&](double t) {
        double vib = 1.0 + 0.006 * std::sin(2 * PI * 5.2 * t) * std::min(t / 0.25, 1.0);
        // The phase is accumulated because multiplying the varying pitch by t would make the
        // vibrato swing wider as the note goes on.
        phase += hz * vib / RATE;
        // At duty 0.3 the square averages -0.4, an offset that render takes out.
        double s = 0.6 * square(phase, 0.3) + 0.4 * saw(phase * 1.002);
        return lp.step(s, bright) * gate(t, 0.01, seconds, 0.07) * fade(t, length, 0.0, 0.03);
    });
}

Buffer stab(double hz, double seconds) {
    double length = seconds + 0.2;
    OnePole lp;
    return render(length, [&](double t) {
        double s = saw(hz * t) + saw(hz * 1.006 * t + 0.5);
        double v = lp.step(s, 600.0 + 4000.0 * std::exp(-t / 0.05));
        return 0.5 * v * gate(t, 0.003, seconds, 0.05) * fade(t, length, 0.0, 0.03);
    });
}

Buffer kick(double punch) {
    double phase = 0.0;
    return render(0.4, [&](double t) {
        // With punch 1 the pitch drops from 158 Hz to about 88 after 30 ms, then settles near 48.
        double hz = 48.0 + 110.0 * punch * std::exp(-t / 0.03);
        phase += hz / RATE;
        return std::sin(2 * PI * phase) * ad(t, 0.001, 0.16) * fade(t, 0.4, 0.0, 0.05);
    });
}

Buffer snare(uint32_t seed) {
    Noise noise{seed};
    Svf bp;
    return render(0.3, [&](double t) {
        double body = std::sin(2 * PI * 185.0 * t) * ad(t, 0.001, 0.04);
        double rattle = bp.step(noise.next(), 3500.0, 0.8) * ad(t, 0.001, 0.07);
        return (0.6 * body + 1.1 * rattle) * fade(t, 0.3, 0.0, 0.04);
    });
}

Buffer hat(double seconds, uint32_t seed) {
    Noise noise{seed};
    OnePole lp;
    double length = seconds + 0.02;
    return render(length, [&](double t) {
        double n = noise.next();
        // Subtracting the low-passed noise leaves the high part.
        double high = n - lp.step(n, 6500.0);
        return high * ad(t, 0.0008, seconds * 0.35) * fade(t, length, 0.0, 0.01);
    });
}

Buffer tom(double hz) {
    double phase = 0.0;
    Noise noise{0x51ED270Bu};
    return render(0.45, [&](double t) {
        double f = hz * (1.0 + 0.6 * std::exp(-t / 0.04));
        phase += f / RATE;
        return (std::sin(2 * PI * phase) + 0.2 * noise.next() * std::exp(-t / 0.01)) * ad(t, 0.001, 0.18) *
               fade(t, 0.45, 0.0, 0.05);
    });
}

Buffer surf(double seconds, uint32_t seed) {
    Noise noise{seed};
    OnePole lp1, lp2;
    return render(seconds, [&](double t) {
        double u = t / seconds;
        // The wave rolls in, breaks about a third of the way through and drains away.
        double swell = u < 0.35 ? std::pow(u / 0.35, 2.0) : std::exp(-(u - 0.35) * 3.2);
        // The swell drives brightness as well as loudness: the cutoff climbs from 300 Hz to 2500
        // at the break, where both branches of swell meet at 1.
        double cutoff = 300.0 + 2200.0 * swell;
        double n = lp2.step(lp1.step(noise.next(), cutoff), cutoff * 1.3);
        return 2.0 * n * swell * fade(t, seconds, 0.2, 0.6);
    });
}
