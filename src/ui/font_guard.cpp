#include "ui/font_guard.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <raylib.h>

namespace {

constexpr uint32_t REPLY_MAGIC = 0x41465643; // "CVFA"
constexpr size_t MAX_FACE_BYTES = 64u << 20;
constexpr size_t MAX_CODEPOINTS = 1u << 16;
constexpr int MAX_PIXELS = 512;
constexpr int MAX_ATLAS_SIDE = 8192; // beyond what a handheld's GPU takes as one texture

struct ReplyHead {
    uint32_t magic = REPLY_MAGIC;
    int32_t count = 0;
    int32_t width = 0;
    int32_t height = 0;
};
static_assert(sizeof(FaceGlyph) == 8 * sizeof(int));

double monotonic_seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool write_all(int fd, const void *data, size_t size) {
    const char *at = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void close_all(std::vector<int> &fds) {
    for (int fd : fds)
        if (fd >= 0)
            close(fd);
    fds.clear();
}

// A file in memory for one reply; the reader writes it whole before it reports the face finished.
int memory_file() {
    int fd = memfd_create("corv-face", MFD_CLOEXEC);
    if (fd < 0)
        fd = open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    return fd;
}

bool fits(const FaceJob &job) {
    return !job.bytes.empty() && job.bytes.size() <= MAX_FACE_BYTES && !job.codepoints.empty() &&
           job.codepoints.size() <= MAX_CODEPOINTS && job.pixels >= 1 && job.pixels <= MAX_PIXELS;
}

// The face's bytes with an unreadable page on either side, so a read past either end faults at once
// instead of picking up whatever lies next to the face.
const unsigned char *fenced_copy(std::span<const unsigned char> bytes) {
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t body = (bytes.size() + page - 1) / page * page;
    void *base = mmap(nullptr, body + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    unsigned char *inside = static_cast<unsigned char *>(base) + page;
    if (mprotect(inside, body, PROT_READ | PROT_WRITE) != 0)
        return nullptr;
    unsigned char *start = inside + (body - bytes.size());
    std::memcpy(start, bytes.data(), bytes.size());
    return start;
}

// raylib's own TrueType load and atlas packing of one face, the reply written to `out`. A face raylib
// turns down leaves the reply empty.
void read_one(const FaceJob &job, int out) {
    if (!fits(job))
        return;
    const unsigned char *face = fenced_copy(job.bytes);
    if (face == nullptr)
        return;
    int count = 0;
    GlyphInfo *glyphs = LoadFontData(face, static_cast<int>(job.bytes.size()), job.pixels, job.codepoints.data(),
                                     static_cast<int>(job.codepoints.size()), FONT_DEFAULT, &count);
    // With no glyph found raylib would pack 95 glyphs that are not there: such a face is never used.
    if (glyphs == nullptr || count <= 0)
        return;
    Rectangle *recs = nullptr;
    Image atlas = GenImageFontAtlas(glyphs, &recs, count, job.pixels, FACE_GLYPH_PADDING, 0);
    if (atlas.data == nullptr || recs == nullptr || atlas.format != PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA)
        return;
    ReplyHead head;
    head.count = count;
    head.width = atlas.width;
    head.height = atlas.height;
    bool sent = write_all(out, &head, sizeof head);
    for (int i = 0; sent && i < count; i++) {
        const GlyphInfo &g = glyphs[i];
        const Rectangle &box = recs[i];
        FaceGlyph glyph{g.value,
                        g.offsetX,
                        g.offsetY,
                        g.advanceX,
                        static_cast<int>(box.x),
                        static_cast<int>(box.y),
                        static_cast<int>(box.width),
                        static_cast<int>(box.height)};
        sent = write_all(out, &glyph, sizeof glyph);
    }
    if (sent)
        write_all(out, atlas.data, static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 2);
}

// The reader: a fork of the game that parses the faces' bytes in memory, reports each one finished and
// ends with _exit. It never touches the window, shows nothing and leaves no core behind.
[[noreturn]] void run_reader(std::span<const FaceJob> jobs, const std::vector<int> &replies, int done, int quiet,
                             double time_limit) {
    prctl(PR_SET_DUMPABLE, 0);
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // A fault ends the reader at once, whatever handlers the game (or a sanitizer or fuzzer runtime)
    // installed: no report, no crash file, just the death that tells the game the face is bad.
    for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGALRM})
        signal(fault, SIG_DFL);
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);
    // A reader whose parent has gone away still ends.
    double most = time_limit * static_cast<double>(jobs.size()) + 1.0;
    itimerval stop{};
    stop.it_value.tv_sec = static_cast<time_t>(most);
    stop.it_value.tv_usec = static_cast<suseconds_t>((most - std::floor(most)) * 1e6);
    setitimer(ITIMER_REAL, &stop, nullptr);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    SetTraceLogLevel(LOG_NONE);
    for (size_t i = 0; i < jobs.size(); i++) {
        read_one(jobs[i], replies[i]);
        unsigned char finished = 1;
        if (!write_all(done, &finished, 1))
            _exit(1);
    }
    _exit(0);
}

// Starts a reader for the jobs from `from` on.
bool spawn(FaceReading &reading, size_t from) {
    std::vector<int> replies;
    for (size_t i = from; i < reading.jobs.size(); i++) {
        replies.push_back(memory_file());
        if (replies.back() < 0) {
            close_all(replies);
            return false;
        }
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        close_all(replies);
        return false;
    }
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        run_reader(std::span<const FaceJob>(reading.jobs).subspan(from), replies, ends[1], quiet, reading.time_limit);
    }
    close(ends[1]);
    if (quiet >= 0)
        close(quiet);
    if (pid < 0) {
        close(ends[0]);
        close_all(replies);
        return false;
    }
    reading.reader = pid;
    reading.first = from;
    reading.began = monotonic_seconds();
    reading.done = ends[0];
    reading.reported = 0;
    reading.replies = std::move(replies);
    return true;
}

// Waits until the reader has reported `count` faces finished; false when it ends or hangs first.
bool wait_for(FaceReading &reading, size_t count, double deadline) {
    while (reading.reported < count) {
        double left = deadline - monotonic_seconds();
        if (left <= 0)
            return false;
        pollfd wait{reading.done, POLLIN, 0};
        int ready = poll(&wait, 1, static_cast<int>(std::ceil(left * 1000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        unsigned char marks[16];
        ssize_t n = read(reading.done, marks, sizeof marks);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        reading.reported += static_cast<size_t>(n);
    }
    return true;
}

std::vector<unsigned char> whole_file(int fd, size_t most) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size <= 0 || static_cast<size_t>(info.st_size) > most)
        return {};
    std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        got += static_cast<size_t>(n);
    }
    return bytes;
}

size_t largest_reply(size_t codepoints) {
    return sizeof(ReplyHead) + codepoints * sizeof(FaceGlyph) + size_t{MAX_ATLAS_SIDE} * MAX_ATLAS_SIDE * 2;
}

} // namespace

FaceReading start_reading(std::vector<FaceJob> jobs, double time_limit) {
    FaceReading reading;
    reading.jobs = std::move(jobs);
    reading.time_limit = time_limit > 0 ? time_limit : 0;
    if (!reading.jobs.empty())
        spawn(reading, 0);
    return reading;
}

FaceAtlas next_face(FaceReading &reading) {
    if (reading.next >= reading.jobs.size())
        return {};
    size_t job = reading.next++;
    if (!fits(reading.jobs[job]))
        return {};
    if (reading.reader < 0 && !spawn(reading, job))
        return {};
    size_t mine = job - reading.first;
    double deadline = reading.began + reading.time_limit * static_cast<double>(mine + 1);
    if (!wait_for(reading, mine + 1, deadline)) {
        // This face crashed or hung the reader; the faces after it get a reader of their own.
        end_reading(reading);
        return {};
    }
    const FaceJob &face = reading.jobs[job];
    return decode_reply(whole_file(reading.replies[mine], largest_reply(face.codepoints.size())), face.codepoints);
}

void end_reading(FaceReading &reading) {
    if (reading.reader > 0) {
        kill(reading.reader, SIGKILL);
        // Children reaped by the system (SIGCHLD ignored) leave nothing to wait for.
        while (waitpid(reading.reader, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    reading.reader = -1;
    if (reading.done >= 0)
        close(reading.done);
    reading.done = -1;
    close_all(reading.replies);
}

FaceVerdict check_face(std::span<const unsigned char> bytes, std::span<const int> codepoints, int pixels) {
    FaceReading reading = start_reading({FaceJob{bytes, codepoints, pixels}});
    FaceVerdict verdict = next_face(reading).verdict;
    end_reading(reading);
    return verdict;
}

FaceAtlas decode_reply(std::span<const unsigned char> reply, std::span<const int> codepoints) {
    ReplyHead head;
    if (reply.size() < sizeof head)
        return {};
    std::memcpy(&head, reply.data(), sizeof head);
    if (head.magic != REPLY_MAGIC || head.count < 1 || static_cast<size_t>(head.count) > codepoints.size() ||
        head.width < 1 || head.height < 1 || head.width > MAX_ATLAS_SIDE || head.height > MAX_ATLAS_SIDE)
        return {};
    size_t count = static_cast<size_t>(head.count);
    size_t area = static_cast<size_t>(head.width) * static_cast<size_t>(head.height) * 2;
    if (reply.size() != sizeof head + count * sizeof(FaceGlyph) + area)
        return {};

    std::vector<int> asked(codepoints.begin(), codepoints.end());
    std::sort(asked.begin(), asked.end());
    FaceAtlas atlas;
    atlas.width = head.width;
    atlas.height = head.height;
    atlas.glyphs.resize(count);
    // Every glyph answers a code point that was asked for, and no code point twice, so a reply as long
    // as the list covers all of it.
    std::vector<bool> answered(asked.size(), false);
    const unsigned char *at = reply.data() + sizeof head;
    for (FaceGlyph &glyph : atlas.glyphs) {
        std::memcpy(&glyph, at, sizeof glyph);
        at += sizeof glyph;
        const auto found = std::lower_bound(asked.begin(), asked.end(), glyph.value);
        if (found == asked.end() || *found != glyph.value)
            return {};
        const size_t slot = static_cast<size_t>(found - asked.begin());
        if (answered[slot])
            return {};
        answered[slot] = true;
        // A glyph taller than its row can reach past the atlas; raylib would copy it out unchecked.
        glyph.x = std::clamp(glyph.x, 0, atlas.width);
        glyph.y = std::clamp(glyph.y, 0, atlas.height);
        glyph.width = std::clamp(glyph.width, 0, atlas.width - glyph.x);
        glyph.height = std::clamp(glyph.height, 0, atlas.height - glyph.y);
    }
    atlas.pixels.assign(at, at + area);
    atlas.verdict = count == codepoints.size() ? FaceVerdict::Usable : FaceVerdict::LacksGlyphs;
    return atlas;
}
