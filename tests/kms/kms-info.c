/* kms-info: what the KMS device offers, one line per fact, for scenarios to grep.
 *
 *   card /dev/dri/card0 virtio_gpu
 *   connector Virtual-1 connected current 1280x800@60.00 fb 42 orientation "Left Side Up"
 *   mode Virtual-1 1280x800@60.00 preferred
 *   mode Virtual-1 1920x1080@60.00
 *
 * "current" is the mode of the CRTC driving the connector and the framebuffer it scans out, or "off"
 * when none drives it (or the CRTC has no mode). "fb 0" is a CRTC left with its mode but nothing to
 * show: when a program that presented exits, the kernel takes its framebuffer away, and a driver such
 * as virtio-gpu keeps the CRTC's mode. "orientation" appears only when the connector has the "panel
 * orientation" property. */
#include "kms-common.h"

static void print_orientation(int fd, uint32_t connector) {
    drmModeObjectProperties *props = drmModeObjectGetProperties(fd, connector, DRM_MODE_OBJECT_CONNECTOR);
    if (!props)
        return;
    for (uint32_t i = 0; i < props->count_props; i++) {
        drmModePropertyRes *p = drmModeGetProperty(fd, props->props[i]);
        if (p && strcmp(p->name, "panel orientation") == 0) {
            const char *value = "?";
            for (int j = 0; j < p->count_enums; j++)
                if (p->enums[j].value == props->prop_values[i])
                    value = p->enums[j].name;
            printf(" orientation \"%s\"", value);
        }
        drmModeFreeProperty(p);
    }
    drmModeFreeObjectProperties(props);
}

int main(int argc, char **argv) {
    kms_tool = "kms-info";
    (void)argv;
    if (argc > 1)
        kms_die("usage: kms-info (KMS_CARD=/dev/dri/cardN chooses the card)");
    char path[64];
    int fd = kms_open(path, sizeof path);
    drmVersion *v = drmGetVersion(fd);
    printf("card %s %s\n", path, v ? v->name : "?");
    drmFreeVersion(v);
    drmModeRes *res = drmModeGetResources(fd);
    if (!res)
        kms_die("%s has no KMS resources: %s", path, strerror(errno));
    for (int i = 0; i < res->count_connectors; i++) {
        drmModeConnector *c = drmModeGetConnector(fd, res->connectors[i]);
        if (!c)
            continue;
        char name[48];
        kms_connector_name(c, name, sizeof name);
        const char *status = c->connection == DRM_MODE_CONNECTED      ? "connected"
                             : c->connection == DRM_MODE_DISCONNECTED ? "disconnected"
                                                                      : "unknown";
        printf("connector %s %s current ", name, status);
        uint32_t crtc_id = kms_connector_crtc(fd, c);
        drmModeCrtc *crtc = crtc_id ? drmModeGetCrtc(fd, crtc_id) : NULL;
        if (crtc && crtc->mode_valid)
            printf("%ux%u@%.2f fb %u", crtc->mode.hdisplay, crtc->mode.vdisplay, kms_refresh(&crtc->mode),
                   crtc->buffer_id);
        else
            printf("off");
        drmModeFreeCrtc(crtc);
        print_orientation(fd, c->connector_id);
        printf("\n");
        for (int m = 0; m < c->count_modes; m++)
            printf("mode %s %ux%u@%.2f%s\n", name, c->modes[m].hdisplay, c->modes[m].vdisplay,
                   kms_refresh(&c->modes[m]), c->modes[m].type & DRM_MODE_TYPE_PREFERRED ? " preferred" : "");
        drmModeFreeConnector(c);
    }
    drmModeFreeResources(res);
    return 0;
}
