/* drm-count.so: LD_PRELOAD=drm-count.so DRM_COUNT_FILE=FILE PROGRAM counts how PROGRAM presents. It
 * wraps libdrm's drmModeSetCrtc, drmModePageFlip and drmModeAtomicCommit, passes every call on to the
 * real libdrm, and keeps FILE holding one line
 *
 *   setcrtc=N pageflip=M atomic=K
 *
 * rewritten (whole, by a rename) after every call and at exit, so a scenario can read it at any time:
 * a program that sets a full mode for each frame counts up setcrtc, one that flips counts up pageflip.
 * Calls made inside libdrm itself or through a statically linked libdrm are not seen. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xf86drmMode.h>

static unsigned long setcrtc, pageflip, atomic;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static void write_counts(void) {
    const char *file = getenv("DRM_COUNT_FILE");
    if (!file || !*file)
        return;
    char tmp[4096], line[128];
    snprintf(tmp, sizeof tmp, "%s.%d", file, (int)getpid());
    int n = snprintf(line, sizeof line, "setcrtc=%lu pageflip=%lu atomic=%lu\n", setcrtc, pageflip, atomic);
    int fd = open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    int ok = write(fd, line, (size_t)n) == n;
    close(fd);
    if (ok)
        rename(tmp, file);
    else
        unlink(tmp);
}

static void count(unsigned long *which) {
    pthread_mutex_lock(&lock);
    ++*which;
    write_counts();
    pthread_mutex_unlock(&lock);
}

static void *real(const char *name) {
    void *f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "drm-count: no %s after this library: %s\n", name, dlerror());
        abort();
    }
    return f;
}

int drmModeSetCrtc(int fd, uint32_t crtc, uint32_t fb, uint32_t x, uint32_t y, uint32_t *connectors, int count_,
                   drmModeModeInfoPtr mode) {
    static int (*next)(int, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t *, int, drmModeModeInfoPtr);
    if (!next)
        next = real("drmModeSetCrtc");
    int r = next(fd, crtc, fb, x, y, connectors, count_, mode);
    count(&setcrtc);
    return r;
}

int drmModePageFlip(int fd, uint32_t crtc, uint32_t fb, uint32_t flags, void *user_data) {
    static int (*next)(int, uint32_t, uint32_t, uint32_t, void *);
    if (!next)
        next = real("drmModePageFlip");
    int r = next(fd, crtc, fb, flags, user_data);
    count(&pageflip);
    return r;
}

int drmModeAtomicCommit(int fd, drmModeAtomicReqPtr req, uint32_t flags, void *user_data) {
    static int (*next)(int, drmModeAtomicReqPtr, uint32_t, void *);
    if (!next)
        next = real("drmModeAtomicCommit");
    int r = next(fd, req, flags, user_data);
    count(&atomic);
    return r;
}

/* The file exists from the start, with zeros, so "not presented yet" reads as such. */
__attribute__((constructor)) static void start(void) {
    write_counts();
}

__attribute__((destructor)) static void finish(void) {
    pthread_mutex_lock(&lock);
    write_counts();
    pthread_mutex_unlock(&lock);
}
