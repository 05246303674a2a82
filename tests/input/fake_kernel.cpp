/*
 * Answers the system calls of an Os table from memory, so that input code can run against scripted
 * device nodes. Tests fill the nodes of a FakeKernel, and the functions behind fake_os() find it
 * through one file-wide pointer. A path goes through resolve() to a node, opening it makes a
 * descriptor that shares ownership of that node, and ioctl, read and write go from descriptor to
 * node. Failures come back as negative errno values, not through errno. A kernel must exist before
 * a path is opened, listed or resolved, because those functions use the pointer unchecked.
 */
#include "fake_kernel.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

static FakeKernel *kernel = nullptr;

// Kernels nest like a stack: each saves the one it replaces and its destructor puts that back, so
// they must be destroyed in reverse order of construction.
FakeKernel::FakeKernel() : previous(kernel) { kernel = this; }
FakeKernel::~FakeKernel() { kernel = previous; }

// Plugging into an occupied path replaces the node without marking the old one gone, so
// descriptors already open on the old node go on using it.
FakeNode &FakeKernel::plug(const std::string &path, FakeNode node) {
    auto &slot = nodes[path];
    slot = std::make_shared<FakeNode>(std::move(node));
    touch_dir();
    return *slot;
}

void FakeKernel::unplug(const std::string &path) {
    auto it = nodes.find(path);
    if (it == nodes.end())
        return;
    // Set before the erase, which may destroy the node. Descriptors that still share it see the
    // flag and get -ENODEV.
    it->second->gone = true;
    nodes.erase(it);
    touch_dir();
}

void FakeKernel::push(const std::string &path, uint16_t type, uint16_t code, int32_t value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    // node() looks the path up as written: links are not followed, and an unknown path throws
    // std::out_of_range.
    node(path).queue.push_back(event);
}

// Collapses repeated slashes, so "/dev//input/event0" becomes "/dev/input/event0", then follows
// links by whole path, not by folder.
static std::string resolve(const std::string &path) {
    std::string p;
    for (char c : path)
        if (c != '/' || p.empty() || p.back() != '/')
            p += c;
    // The hop limit ends a cycle of links; after eight hops the path reached so far is returned.
    for (int hops = 0; hops < 8; ++hops) {
        auto it = kernel->links.find(p);
        if (it == kernel->links.end())
            return p;
        p = it->second;
    }
    return p;
}

// A device set dropped after its kernel finds its descriptors gone rather than a dangling kernel.
static FakeFd *find_fd(int fd) {
    if (kernel == nullptr)
        return nullptr;
    auto it = kernel->fds.find(fd);
    return it == kernel->fds.end() ? nullptr : &it->second;
}

static int fake_open(const char *path, int flags) {
    ++kernel->open_calls;
    auto it = kernel->nodes.find(resolve(path));
    if (it == kernel->nodes.end())
        return -ENOENT;
    if (it->second->open_error != 0)
        return -it->second->open_error;
    // Logs the path as the caller gave it, before links are followed. Failed opens have already
    // returned, so they count in open_calls but leave no log entry.
    kernel->log.push_back(std::string("open ") + path);
    ++it->second->open_count;
    // Numbers only go up and are not reused, so closing a descriptor twice cannot hit a newer one
    // and shows up in bad_closes.
    const int fd = kernel->next_fd++;
    kernel->fds[fd] = FakeFd{it->second, flags, path};
    return fd;
}

// Packs flags into bytes, lowest bit first: flag 10 lands in byte 1 with mask 4. Flags beyond the
// buffer are dropped and unused bytes are zero.
static void put_bits(void *arg, size_t size, const bool *bits, size_t count) {
    auto *bytes = static_cast<uint8_t *>(arg);
    std::memset(bytes, 0, size);
    for (size_t i = 0; i < count && i / 8 < size; ++i)
        if (bits[i])
            bytes[i / 8] = static_cast<uint8_t>(bytes[i / 8] | (1u << (i % 8)));
}

static int fake_ioctl(int fd, unsigned long request, void *arg) {
    FakeFd *f = find_fd(fd);
    if (f == nullptr)
        return -EBADF;
    FakeNode &n = *f->node;
    if (n.gone)
        return -ENODEV;
    if (request == EVIOCSFF) {
        auto *effect = static_cast<ff_effect *>(arg);
        // Each scripted error is used up by one upload and returns before the effect is touched,
        // so a new effect keeps its id of -1.
        if (!n.upload_errors.empty()) {
            const int error = n.upload_errors.front();
            n.upload_errors.pop_front();
            return -error;
        }
        // An id of -1 asks for a new effect, and the chosen id is written back into the caller's
        // struct. Other ids must name an effect still present on this node.
        if (effect->id == -1)
            effect->id = static_cast<int16_t>(n.next_effect_id++);
        else if (!n.effects.count(effect->id))
            return -EINVAL;
        n.effects.insert(effect->id);
        n.uploads.push_back(*effect);
        return 0;
    }
    if (request == EVIOCRMFF) {
        // The id travels in the pointer argument itself. It is recorded even when no such effect
        // exists.
        const int id = static_cast<int>(reinterpret_cast<intptr_t>(arg));
        n.removed.push_back(id);
        return n.effects.erase(id) ? 0 : -EINVAL;
    }
    // The requests below encode the caller's buffer size, so comparing whole request values would
    // fail for other sizes. They are matched by number alone.
    const unsigned nr = _IOC_NR(request);
    const size_t size = _IOC_SIZE(request);
    if (nr == _IOC_NR(EVIOCGNAME(0))) {
        if (n.name_fails)
            return -EINVAL;
        // The name is cut to the buffer and copied without a terminator, so the returned length is
        // what marks its end.
        const size_t len = std::min(size, n.name.size());
        std::memcpy(arg, n.name.data(), len);
        return static_cast<int>(len);
    }
    if (nr == _IOC_NR(EVIOCGPROP(0))) {
        if (n.props_fail)
            return -EINVAL;
        put_bits(arg, size, n.props.data(), n.props.size());
        return static_cast<int>(size);
    }
    if (nr == _IOC_NR(EVIOCGKEY(0))) {
        put_bits(arg, size, n.key_state.data(), n.key_state.size());
        return static_cast<int>(size);
    }
    // Axis queries are numbered from 0x40, so 0x41 asks for axis 1.
    if (nr >= 0x40 && nr < 0x40 + ABS_CNT) {
        const unsigned axis = nr - 0x40;
        if (!n.abs_bits[axis])
            return -EINVAL;
        std::memcpy(arg, &n.absinfo[axis], sizeof(input_absinfo));
        return 0;
    }
    // Capability queries are numbered from 0x20 plus the event type; type 0 asks which types the
    // device has.
    if (nr >= 0x20 && nr < 0x20 + EV_CNT) {
        const unsigned type = nr - 0x20;
        if (type == 0) {
            std::array<bool, 32> types{};
            types[EV_KEY] = true;
            // Derived from the axis bits, so the type list cannot disagree with the axis query
            // below.
            types[EV_ABS] = std::any_of(n.abs_bits.begin(), n.abs_bits.end(), [](bool b) { return b; });
            types[EV_FF] = n.rumble;
            put_bits(arg, size, types.data(), types.size());
            return static_cast<int>(size);
        }
        if (type == EV_KEY) {
            if (n.key_bits_fail)
                return -EINVAL;
            put_bits(arg, size, n.key_bits.data(), n.key_bits.size());
            return static_cast<int>(size);
        }
        if (type == EV_ABS) {
            put_bits(arg, size, n.abs_bits.data(), n.abs_bits.size());
            return static_cast<int>(size);
        }
        if (type == EV_FF) {
            std::array<bool, 128> ff{};
            ff[FF_RUMBLE] = n.rumble;
            put_bits(arg, size, ff.data(), ff.size());
            return static_cast<int>(size);
        }
    }
    return -EINVAL;
}

static ssize_t fake_read(int fd, void *buffer, size_t size) {
    FakeFd *f = find_fd(fd);
    if (f == nullptr)
        return -EBADF;
    FakeNode &n = *f->node;
    if (n.gone)
        return -ENODEV;
    // An empty queue gives -EAGAIN whatever the open flags, so a read never blocks.
    if (n.queue.empty())
        return -EAGAIN;
    size_t count = 0;
    auto *out = static_cast<input_event *>(buffer);
    // Hands out whole events only; those that do not fit stay queued. The queue belongs to the
    // node, so two descriptors on it share the events.
    while (!n.queue.empty() && (count + 1) * sizeof(input_event) <= size) {
        out[count++] = n.queue.front();
        n.queue.pop_front();
    }
    return static_cast<ssize_t>(count * sizeof(input_event));
}

static ssize_t fake_write(int fd, const void *buffer, size_t size) {
    FakeFd *f = find_fd(fd);
    if (f == nullptr)
        return -EBADF;
    FakeNode &n = *f->node;
    if (n.gone)
        return -ENODEV;
    if ((f->flags & O_ACCMODE) == O_RDONLY)
        return -EBADF;
    // Only a write of exactly one event is recorded, though other sizes are also reported as fully
    // written.
    if (size == sizeof(input_event))
        n.writes.push_back(*static_cast<const input_event *>(buffer));
    return static_cast<ssize_t>(size);
}

static void fake_close(int fd) {
    if (kernel == nullptr)
        return;
    auto it = kernel->fds.find(fd);
    if (it == kernel->fds.end()) {
        ++kernel->bad_closes;
        return;
    }
    const bool rw = (it->second.flags & O_ACCMODE) == O_RDWR;
    // Logged before the erase, because the path lives in the entry being removed.
    kernel->log.push_back(std::string("close ") + (rw ? "rw " : "ro ") + it->second.path);
    kernel->fds.erase(it);
}

static int fake_stat(const char *path, FileStatus &out) {
    if (std::strcmp(path, "/dev/input") == 0) {
        ++kernel->dir_stat_calls;
        if (kernel->dir_stat_fails)
            return -EIO;
        out = FileStatus{kernel->dir_sec, kernel->dir_nsec, 0, 2, S_IFDIR | 0755};
        return 0;
    }
    auto it = kernel->nodes.find(resolve(path));
    if (it == kernel->nodes.end())
        return -ENOENT;
    out = FileStatus{0, 0, it->second->rdev, it->second->ino, S_IFCHR | 0660};
    return 0;
}

static int fake_list_dir(const char *path, std::vector<std::string> &names) {
    if (std::strcmp(path, "/dev/input") != 0)
        return -ENOENT;
    for (const auto &[p, node] : kernel->nodes)
        if (p.rfind("/dev/input/", 0) == 0)
            names.push_back(p.substr(11));
    for (const auto &[p, target] : kernel->links)
        if (p.rfind("/dev/input/", 0) == 0)
            names.push_back(p.substr(11));
    for (const std::string &name : kernel->other_entries)
        names.push_back(name);
    std::reverse(names.begin(), names.end()); // the kernel lists in no particular order
    return 0;
}

// Succeeds only if the links end at a plugged node or the input folder itself, so a dangling link
// gives -ENOENT.
static int fake_realpath(const char *path, std::string &out) {
    const std::string target = resolve(path);
    if (!kernel->nodes.count(target) && target != "/dev/input")
        return -ENOENT;
    out = target;
    return 0;
}

static int fake_read_file(const char *, std::string &) { return -ENOENT; }
static int fake_write_file(const char *, const char *, size_t) { return -ENOENT; }
static int64_t fake_monotonic_ns() { return kernel->clock_ns; }

const Os &fake_os() {
    // The entries are positional and must follow the member order of Os. The table holds no
    // kernel; the functions look up the current one when called.
    static constexpr Os os{fake_open,     fake_ioctl,    fake_read,      fake_write,      fake_close,       fake_stat,
                           fake_list_dir, fake_realpath, fake_read_file, fake_write_file, fake_monotonic_ns};
    return os;
}

FakeNode named(const std::string &name) {
    FakeNode node;
    node.name = name;
    return node;
}

FakeNode gamepad_node(const std::string &name) {
    FakeNode node = named(name);
    for (int code : {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT, BTN_START,
                     BTN_MODE, BTN_THUMBL, BTN_THUMBR})
        node.key_bits[code] = true;
    return node;
}

// Takes and returns the node by value, so the helpers can be nested around gamepad_node().
FakeNode with_keys(FakeNode node, std::initializer_list<int> codes) {
    for (int code : codes)
        node.key_bits[code] = true;
    return node;
}

FakeNode with_axis(FakeNode node, int axis, int32_t minimum, int32_t maximum, int32_t flat, int32_t value,
                   int32_t fuzz) {
    node.abs_bits[axis] = true;
    // input_absinfo starts with the value and has fuzz before flat, unlike the parameter order
    // here.
    node.absinfo[axis] = input_absinfo{value, minimum, maximum, fuzz, flat, 0};
    return node;
}
