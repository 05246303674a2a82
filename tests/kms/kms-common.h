/* What the KMS tools of the test machine share: finding the card that drives a display, naming its
 * connectors and modes the way the kernel and drm_info do, and following a connector to the CRTC that
 * scans it out. Header-only, so each tool stays one C file linked statically against libdrm. */
#ifndef KMS_COMMON_H
#define KMS_COMMON_H

#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xf86drm.h>
#include <xf86drmMode.h>

/* The tool's name, for messages; each tool sets it first thing in main. */
static const char *kms_tool = "kms";

static inline void kms_die(const char *fmt, ...) __attribute__((format(printf, 1, 2), noreturn));
static inline void kms_die(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "%s: ", kms_tool);
    vfprintf(stderr, fmt, ap);
    fputc('\n', stderr);
    va_end(ap);
    exit(1);
}

/* Opens the KMS device: $KMS_CARD if set, else the first /dev/dri/cardN that has connectors (a
 * render-only card such as vgem has none and is passed over). Prints nothing; dies when there is none. */
static inline int kms_open(char *path, size_t size) {
    const char *want = getenv("KMS_CARD");
    if (want && *want) {
        int fd = open(want, O_RDWR | O_CLOEXEC);
        if (fd < 0)
            kms_die("cannot open %s: %s", want, strerror(errno));
        snprintf(path, size, "%s", want);
        return fd;
    }
    for (int i = 0; i < 16; i++) {
        char name[32];
        snprintf(name, sizeof name, "/dev/dri/card%d", i);
        int fd = open(name, O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        drmModeRes *res = drmModeGetResources(fd);
        int usable = res && res->count_connectors > 0 && res->count_crtcs > 0;
        drmModeFreeResources(res);
        if (usable) {
            snprintf(path, size, "%s", name);
            return fd;
        }
        close(fd);
    }
    kms_die("no KMS device with a connector under /dev/dri");
}

/* "Virtual-1", "HDMI-A-1": the connector's name as the kernel logs it. */
static inline void kms_connector_name(const drmModeConnector *c, char *out, size_t size) {
    const char *type = drmModeGetConnectorTypeName(c->connector_type);
    snprintf(out, size, "%s-%u", type ? type : "Unknown", c->connector_type_id);
}

/* The refresh rate a mode really gives, from its clock and totals, in Hz. */
static inline double kms_refresh(const drmModeModeInfo *m) {
    if (!m->htotal || !m->vtotal)
        return m->vrefresh;
    double hz = m->clock * 1000.0 / ((double)m->htotal * m->vtotal);
    if (m->flags & DRM_MODE_FLAG_INTERLACE)
        hz *= 2;
    if (m->flags & DRM_MODE_FLAG_DBLSCAN)
        hz /= 2;
    if (m->vscan > 1)
        hz /= m->vscan;
    return hz;
}

/* The CRTC currently driving a connector, or 0 when it is driven by none. */
static inline uint32_t kms_connector_crtc(int fd, const drmModeConnector *c) {
    if (!c->encoder_id)
        return 0;
    drmModeEncoder *e = drmModeGetEncoder(fd, c->encoder_id);
    uint32_t crtc = e ? e->crtc_id : 0;
    drmModeFreeEncoder(e);
    return crtc;
}

/* The first connected connector (the caller frees it), or NULL. */
static inline drmModeConnector *kms_connected(int fd, const drmModeRes *res) {
    for (int i = 0; i < res->count_connectors; i++) {
        drmModeConnector *c = drmModeGetConnector(fd, res->connectors[i]);
        if (c && c->connection == DRM_MODE_CONNECTED && c->count_modes > 0)
            return c;
        drmModeFreeConnector(c);
    }
    return NULL;
}

/* A CRTC that can drive the connector: the one it has, else the first its encoders allow. */
static inline uint32_t kms_pick_crtc(int fd, const drmModeRes *res, const drmModeConnector *c) {
    uint32_t current = kms_connector_crtc(fd, c);
    if (current)
        return current;
    for (int i = 0; i < c->count_encoders; i++) {
        drmModeEncoder *e = drmModeGetEncoder(fd, c->encoders[i]);
        if (!e)
            continue;
        for (int j = 0; j < res->count_crtcs; j++) {
            if (e->possible_crtcs & (1u << j)) {
                drmModeFreeEncoder(e);
                return res->crtcs[j];
            }
        }
        drmModeFreeEncoder(e);
    }
    return 0;
}

/* The mode a program would choose: the preferred one, else the first listed. */
static inline const drmModeModeInfo *kms_preferred(const drmModeConnector *c) {
    for (int i = 0; i < c->count_modes; i++)
        if (c->modes[i].type & DRM_MODE_TYPE_PREFERRED)
            return &c->modes[i];
    return c->count_modes ? &c->modes[0] : NULL;
}

/* What a presenting tool drives: the first connected connector, its name, its preferred mode and a CRTC for
 * it. A card without them ends the tool with a message. */
struct kms_panel {
    drmModeConnector *connector;
    char name[48];
    const drmModeModeInfo *mode;
    uint32_t crtc;
};

static inline struct kms_panel kms_find_panel(int fd, const char *path) {
    struct kms_panel panel = {0};
    drmModeRes *res = drmModeGetResources(fd);
    panel.connector = res ? kms_connected(fd, res) : NULL;
    if (!panel.connector)
        kms_die("no connected connector on %s", path);
    kms_connector_name(panel.connector, panel.name, sizeof panel.name);
    panel.mode = kms_preferred(panel.connector);
    panel.crtc = kms_pick_crtc(fd, res, panel.connector);
    drmModeFreeResources(res);
    if (!panel.crtc)
        kms_die("no CRTC can drive %s", panel.name);
    return panel;
}

#endif
