/* kms-hold SECONDS [RRGGBB]: takes the display and keeps it, as another program (a frontend, a second
 * game) would: it becomes the KMS device's master, sets the connected connector's preferred mode with
 * a dumb buffer filled with one colour (default ff00ff), prints
 *
 *   kms-hold: holding Virtual-1 1280x800@60.00 for 30 s
 *
 * and keeps the master for SECONDS (0: until a signal). While it holds, nobody else can set a mode or
 * present. SIGTERM and SIGINT end it early; the kernel then takes its buffer off the screen. */
#include "kms-common.h"

#include <signal.h>
#include <sys/mman.h>
#include <time.h>

static volatile sig_atomic_t stop;
static void on_signal(int sig) {
    (void)sig;
    stop = 1;
}

int main(int argc, char **argv) {
    kms_tool = "kms-hold";
    if (argc < 2 || argc > 3)
        kms_die("usage: kms-hold SECONDS [RRGGBB]");
    char *end;
    long seconds = strtol(argv[1], &end, 10);
    if (*end || seconds < 0)
        kms_die("SECONDS must be a whole number, not '%s'", argv[1]);
    uint32_t colour = 0xff00ff;
    if (argc == 3) {
        colour = (uint32_t)strtoul(argv[2], &end, 16);
        if (*end || strlen(argv[2]) != 6)
            kms_die("the colour is six hex digits, RRGGBB, not '%s'", argv[2]);
    }
    char path[64];
    int fd = kms_open(path, sizeof path);
    /* The first opener is master already unless another program is; ask, so that case is an error. */
    if (drmSetMaster(fd) != 0)
        kms_die("cannot become master of %s (another program holds it): %s", path, strerror(errno));
    const struct kms_panel panel = kms_find_panel(fd, path);
    drmModeConnector *c = panel.connector;
    const char *name = panel.name;
    const drmModeModeInfo *mode = panel.mode;
    uint32_t crtc = panel.crtc;

    struct drm_mode_create_dumb dumb = {.width = mode->hdisplay, .height = mode->vdisplay, .bpp = 32};
    if (drmIoctl(fd, DRM_IOCTL_MODE_CREATE_DUMB, &dumb) != 0)
        kms_die("cannot make a %ux%u buffer: %s", mode->hdisplay, mode->vdisplay, strerror(errno));
    struct drm_mode_map_dumb map = {.handle = dumb.handle};
    if (drmIoctl(fd, DRM_IOCTL_MODE_MAP_DUMB, &map) != 0)
        kms_die("cannot map the buffer: %s", strerror(errno));
    uint32_t *px = mmap(NULL, dumb.size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, (off_t)map.offset);
    if (px == MAP_FAILED)
        kms_die("cannot mmap the buffer: %s", strerror(errno));
    for (uint32_t y = 0; y < dumb.height; y++)
        for (uint32_t x = 0; x < dumb.width; x++)
            px[(size_t)y * (dumb.pitch / 4) + x] = colour;
    uint32_t fb;
    if (drmModeAddFB(fd, dumb.width, dumb.height, 24, 32, dumb.pitch, dumb.handle, &fb) != 0)
        kms_die("cannot add the framebuffer: %s", strerror(errno));
    drmModeModeInfo set = *mode;
    if (drmModeSetCrtc(fd, crtc, fb, 0, 0, &c->connector_id, 1, &set) != 0)
        kms_die("cannot set %ux%u on %s: %s", mode->hdisplay, mode->vdisplay, name, strerror(errno));
    /* virtio-gpu shows a dumb buffer only once told it changed. */
    drmModeClip clip = {0, 0, (uint16_t)dumb.width, (uint16_t)dumb.height};
    drmModeDirtyFB(fd, fb, &clip, 1);

    struct sigaction sa = {.sa_handler = on_signal};
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);
    printf("kms-hold: holding %s %ux%u@%.2f for %ld s\n", name, mode->hdisplay, mode->vdisplay, kms_refresh(mode),
           seconds);
    fflush(stdout);
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (!stop) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (seconds && now.tv_sec - start.tv_sec >= seconds)
            break;
        struct timespec tick = {0, 100 * 1000 * 1000};
        nanosleep(&tick, NULL);
    }
    printf("kms-hold: released %s\n", name);
    return 0;
}
