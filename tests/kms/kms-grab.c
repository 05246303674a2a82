/* kms-grab OUT.ppm: writes what the display scans out right now as a binary PPM of the mode's size,
 * as the CRTC reads it (no rotation, whatever the panel's orientation), and prints one line:
 *
 *   Virtual-1 1280x800@60.00 XR24 -> OUT.ppm, 1873 colours
 *
 * (the colours counted up to 4096, shown as "4096+"; a screen of one colour had nothing drawn on it).
 * It follows the first connected connector to its CRTC, the CRTC to its framebuffer, and maps that
 * buffer through the dumb-buffer interface. Mapping another process's buffer this way needs root
 * (the kernel hands out framebuffer handles to CAP_SYS_ADMIN only), which the guest's scenarios are.
 * It works for dumb buffers and the shmem-backed buffers of vkms and virtio-gpu, which is what
 * llvmpipe renders into on those devices. Fails (status 1) when the display has no current mode or
 * no framebuffer. */
#include "kms-common.h"

#include <drm_fourcc.h>
#include <sys/mman.h>

/* How many colours a picture has, counted up to 4096: one colour is a screen nothing was drawn on. */
static unsigned count_colours(const uint8_t *rgb, size_t pixels) {
    enum { SLOTS = 8192, CAP = 4096 };
    static uint32_t seen[SLOTS];
    unsigned count = 0;
    memset(seen, 0xff, sizeof seen);
    for (size_t i = 0; i < pixels && count < CAP; i++) {
        uint32_t c = (uint32_t)rgb[i * 3] << 16 | (uint32_t)rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
        uint32_t slot = (c * 2654435761u) % SLOTS;
        while (seen[slot] != 0xffffffffu && seen[slot] != c)
            slot = (slot + 1) % SLOTS;
        if (seen[slot] == 0xffffffffu) {
            seen[slot] = c;
            count++;
        }
    }
    return count;
}

static unsigned write_ppm(const char *out, const uint8_t *base, uint32_t pitch, uint32_t format, uint32_t x0,
                      uint32_t y0, uint32_t w, uint32_t h) {
    char tmp[4096];
    snprintf(tmp, sizeof tmp, "%s.tmp", out);
    FILE *f = fopen(tmp, "wb");
    if (!f)
        kms_die("cannot write %s: %s", tmp, strerror(errno));
    fprintf(f, "P6\n%u %u\n255\n", w, h);
    uint8_t *picture = malloc((size_t)w * h * 3);
    if (!picture)
        kms_die("out of memory");
    for (uint32_t y = 0; y < h; y++) {
        uint8_t *row = picture + (size_t)y * w * 3;
        const uint8_t *src = base + (size_t)(y0 + y) * pitch;
        for (uint32_t x = 0; x < w; x++) {
            uint8_t *px = row + (size_t)x * 3;
            if (format == DRM_FORMAT_RGB565) {
                uint16_t v = ((const uint16_t *)src)[x0 + x];
                px[0] = (uint8_t)(((v >> 11) & 31) * 255 / 31);
                px[1] = (uint8_t)(((v >> 5) & 63) * 255 / 63);
                px[2] = (uint8_t)((v & 31) * 255 / 31);
            } else {
                /* The 32-bit formats are little-endian words: XRGB8888 is B, G, R, X in memory. */
                const uint8_t *s = src + (size_t)(x0 + x) * 4;
                int bgr = format == DRM_FORMAT_XBGR8888 || format == DRM_FORMAT_ABGR8888;
                px[0] = bgr ? s[0] : s[2];
                px[1] = s[1];
                px[2] = bgr ? s[2] : s[0];
            }
        }
    }
    fwrite(picture, 3, (size_t)w * h, f);
    unsigned colours = count_colours(picture, (size_t)w * h);
    free(picture);
    if (fclose(f) != 0 || rename(tmp, out) != 0)
        kms_die("cannot write %s: %s", out, strerror(errno));
    return colours;
}

int main(int argc, char **argv) {
    kms_tool = "kms-grab";
    if (argc != 2)
        kms_die("usage: kms-grab OUT.ppm");
    char path[64];
    int fd = kms_open(path, sizeof path);
    drmModeRes *res = drmModeGetResources(fd);
    if (!res)
        kms_die("%s has no KMS resources", path);
    drmModeConnector *c = kms_connected(fd, res);
    if (!c)
        kms_die("no connected connector on %s", path);
    char name[48];
    kms_connector_name(c, name, sizeof name);
    uint32_t crtc_id = kms_connector_crtc(fd, c);
    drmModeCrtc *crtc = crtc_id ? drmModeGetCrtc(fd, crtc_id) : NULL;
    if (!crtc || !crtc->mode_valid)
        kms_die("%s has no current mode: nothing is scanned out", name);
    if (!crtc->buffer_id)
        kms_die("%s keeps its mode %ux%u but scans out no framebuffer", name, crtc->mode.hdisplay,
                crtc->mode.vdisplay);

    uint32_t handle = 0, pitch = 0, format = DRM_FORMAT_XRGB8888, fb_height = 0;
    drmModeFB2 *fb2 = drmModeGetFB2(fd, crtc->buffer_id);
    if (fb2) {
        handle = fb2->handles[0];
        pitch = fb2->pitches[0];
        format = fb2->pixel_format;
        fb_height = fb2->height;
        drmModeFreeFB2(fb2);
    } else {
        /* Kernels before 5.7 know only the legacy call, which says depth and bpp instead of a format. */
        drmModeFB *fb = drmModeGetFB(fd, crtc->buffer_id);
        if (!fb)
            kms_die("cannot read framebuffer %u: %s", crtc->buffer_id, strerror(errno));
        handle = fb->handle;
        pitch = fb->pitch;
        fb_height = fb->height;
        format = fb->bpp == 16 ? DRM_FORMAT_RGB565 : DRM_FORMAT_XRGB8888;
        drmModeFreeFB(fb);
    }
    if (!handle)
        kms_die("the kernel gave no handle for framebuffer %u (not root?)", crtc->buffer_id);
    switch (format) {
    case DRM_FORMAT_XRGB8888: case DRM_FORMAT_ARGB8888: case DRM_FORMAT_XBGR8888: case DRM_FORMAT_ABGR8888:
    case DRM_FORMAT_RGB565:
        break;
    default:
        kms_die("framebuffer format %.4s is not one this tool reads", (const char *)&format);
    }
    uint32_t w = crtc->mode.hdisplay, h = crtc->mode.vdisplay;
    if (crtc->y + h > fb_height)
        kms_die("the mode %ux%u at %u,%u does not fit framebuffer %u", w, h, crtc->x, crtc->y, crtc->buffer_id);

    struct drm_mode_map_dumb map = {.handle = handle};
    if (drmIoctl(fd, DRM_IOCTL_MODE_MAP_DUMB, &map) != 0)
        kms_die("cannot map framebuffer %u: %s", crtc->buffer_id, strerror(errno));
    size_t size = (size_t)pitch * fb_height;
    uint8_t *base = mmap(NULL, size, PROT_READ, MAP_SHARED, fd, (off_t)map.offset);
    if (base == MAP_FAILED)
        kms_die("cannot mmap framebuffer %u: %s", crtc->buffer_id, strerror(errno));
    unsigned colours = write_ppm(argv[1], base, pitch, format, crtc->x, crtc->y, w, h);
    printf("%s %ux%u@%.2f %.4s -> %s, %u%s colours\n", name, w, h, kms_refresh(&crtc->mode), (const char *)&format,
           argv[1], colours, colours >= 4096 ? "+" : "");
    munmap(base, size);
    struct drm_gem_close close_handle = {.handle = handle};
    drmIoctl(fd, DRM_IOCTL_GEM_CLOSE, &close_handle);
    return 0;
}
