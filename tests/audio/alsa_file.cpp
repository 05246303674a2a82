/*
 * Stands in for a sound card: start makes a folder with a FIFO and an ALSA configuration, and a
 * reader thread turns the bytes that arrive into samples at the card's pace. The samples are
 * shared under the lock, while two atomic flags steer the thread: draining lets it take the rest
 * unpaced, done makes it quit.
 */
#include "alsa_file.hpp"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

static void read_paced(AlsaFile &device) {
    // Without O_NONBLOCK the open would wait for a writer, and a test that never plays sound could
    // not join the thread.
    int fd = ::open(device.fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return;
    constexpr double BYTES_PER_SECOND = AlsaFile::RATE * 4.0;
    const Clock::time_point t0 = Clock::now();
    size_t got = 0;
    unsigned char carry = 0;
    bool has_carry = false;
    unsigned char chunk[16384];
    std::optional<Clock::time_point> drain_start;
    while (!device.done) {
        // Read once per round, so the pace and the end-of-file test below agree.
        bool draining = device.draining;
        if (draining && !drain_start)
            drain_start = Clock::now();
        // A player that never closed its end cannot hold the reader for ever.
        if (drain_start && Clock::now() - *drain_start > std::chrono::seconds(3))
            break;
        double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        // Four bytes a frame make 176400 a second, plus 8192 (about 46 ms) of headroom. After one
        // second with 170000 bytes taken, 14592 more are allowed.
        long allowed = draining ? long(sizeof chunk) : long(elapsed * BYTES_PER_SECOND) + 8192 - long(got);
        if (allowed <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        ssize_t n = ::read(fd, chunk, std::min<size_t>(size_t(allowed), sizeof chunk));
        // Zero means no writer has the FIFO open, which before draining may only mean the player
        // has not started; a negative result covers an empty FIFO.
        if (n <= 0) {
            // Nothing now; after the player closed its end, nothing more.
            if (draining && n == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        got += size_t(n);
        std::lock_guard<std::mutex> hold(device.lock);
        for (ssize_t i = 0; i < n; ++i) {
            // A read may end in the middle of a sample, so the odd byte waits for the next one.
            // Low byte first: 0x34 then 0x12 gives 0x1234.
            if (has_carry) {
                device.samples.push_back(int16_t(uint16_t(carry) | uint16_t(chunk[i]) << 8));
                has_carry = false;
            } else {
                carry = chunk[i];
                has_carry = true;
            }
        }
    }
    ::close(fd);
}

std::unique_ptr<AlsaFile> AlsaFile::start() {
    auto device = std::make_unique<AlsaFile>();
    // The name is per process, so a second device started while the first lives would wipe its
    // folder.
    device->home = fs::temp_directory_path() / ("corv-alsa-" + std::to_string(::getpid()));
    fs::remove_all(device->home);
    fs::create_directories(device->home);
    device->fifo = device->home / "card.raw";
    ::mkfifo(device->fifo.c_str(), 0600);
    std::ofstream(device->home / ".asoundrc")
        << "pcm.!default { type plug slave { pcm \"corvfile\"; format S16_LE; rate 44100; channels 2 } }\n"
        << "pcm.corvfile { type file slave.pcm null file \"" << device->fifo.string() << "\" format \"raw\" }\n";
    // The thread starts last because it opens the FIFO at once. It keeps a reference to the heap
    // object, which stays put when the unique_ptr moves.
    device->reader = std::thread(read_paced, std::ref(*device));
    return device;
}

size_t AlsaFile::frames() {
    std::lock_guard<std::mutex> hold(lock);
    return samples.size() / 2;
}

// Joins before taking the lock, since the reader needs that lock to store its last samples.
std::vector<int16_t> AlsaFile::finish() {
    draining = true;
    if (reader.joinable())
        reader.join();
    std::lock_guard<std::mutex> hold(lock);
    return samples;
}

AlsaFile::~AlsaFile() {
    done = true;
    if (reader.joinable())
        reader.join();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code error;
    fs::remove_all(home, error);
}

// The end is clamped to what was recorded, and an empty range gives 0 instead of a division by
// zero. A constant 16384 on both channels gives 0.5.
double rms(const std::vector<int16_t> &samples, size_t from_frame, size_t to_frame) {
    to_frame = std::min(to_frame, samples.size() / 2);
    if (from_frame >= to_frame)
        return 0.0;
    double sum = 0.0;
    for (size_t i = 2 * from_frame; i < 2 * to_frame; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(2 * (to_frame - from_frame))) / 32768.0;
}
