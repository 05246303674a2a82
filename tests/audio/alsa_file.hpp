// A real sound device for tests on a machine without a sound card: ALSA's file plugin writes what the game plays
// into a FIFO, and a reader thread takes it out at the pace of a 44.1 kHz stereo card, so the game's audio thread
// runs in real time. Point a process at it with `HOME` = `home` (ALSA reads `home`/.asoundrc).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct AlsaFile {
    static constexpr int RATE = 44100;

    std::filesystem::path home;
    std::filesystem::path fifo;
    std::thread reader;
    std::atomic<bool> draining{false};
    std::atomic<bool> done{false};
    std::mutex lock;
    std::vector<int16_t> samples; // interleaved stereo, as the device received it

    // Makes the folder, the FIFO and the ALSA configuration, and starts the reader.
    static std::unique_ptr<AlsaFile> start();
    // Frames received so far.
    size_t frames();
    // Once the player has closed the device: takes the rest without pacing, then stops.
    std::vector<int16_t> finish();
    ~AlsaFile();
};

// Root mean square of frames [from, to) over both channels, as a share of full scale.
double rms(const std::vector<int16_t> &samples, size_t from_frame, size_t to_frame);
