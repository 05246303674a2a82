/* kms-off: turns every active CRTC of the KMS device off and exits, printing
 *
 *   kms-off: Virtual-1 was 1280x800@60.00, now off
 *
 * so the next program finds a display with no current mode. The kernel's fbdev emulation sets its own
 * mode again as soon as the last master closes the device (its console takes the screen back), so
 * this lasts only on a kernel started without it: scripts/kms-vm run --no-fbdev. */
#include "kms-common.h"

int main(int argc, char **argv) {
    kms_tool = "kms-off";
    (void)argv;
    if (argc != 1)
        kms_die("usage: kms-off");
    char path[64];
    int fd = kms_open(path, sizeof path);
    if (drmSetMaster(fd) != 0)
        kms_die("cannot become master of %s (another program holds it): %s", path, strerror(errno));
    drmModeRes *res = drmModeGetResources(fd);
    if (!res)
        kms_die("%s has no KMS resources", path);
    int turned = 0;
    for (int i = 0; i < res->count_connectors; i++) {
        drmModeConnector *c = drmModeGetConnector(fd, res->connectors[i]);
        if (!c)
            continue;
        uint32_t crtc_id = kms_connector_crtc(fd, c);
        drmModeCrtc *crtc = crtc_id ? drmModeGetCrtc(fd, crtc_id) : NULL;
        if (crtc && crtc->mode_valid) {
            char name[48];
            kms_connector_name(c, name, sizeof name);
            if (drmModeSetCrtc(fd, crtc_id, 0, 0, 0, NULL, 0, NULL) != 0)
                kms_die("cannot turn %s off: %s", name, strerror(errno));
            printf("kms-off: %s was %ux%u@%.2f, now off\n", name, crtc->mode.hdisplay, crtc->mode.vdisplay,
                   kms_refresh(&crtc->mode));
            turned++;
        }
        drmModeFreeCrtc(crtc);
        drmModeFreeConnector(c);
    }
    if (!turned)
        printf("kms-off: nothing was on\n");
    return 0;
}
