/* kms-egl [SECONDS]: the path the DRM build draws through, without the game: EGL on a GBM device of the
 * KMS card, an OpenGL ES context, one frame cleared to 00c0c0 on a GBM surface of the preferred mode,
 * presented with drmModeSetCrtc. Prints
 *
 *   kms-egl: EGL 1.5 Mesa Project, GL llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa 22.3.6
 *   kms-egl: presented on Virtual-1 1280x800@60.00
 *
 * and keeps the frame up for SECONDS (default 0). Linked against the system's libEGL, libGLESv2 and
 * libgbm, so it finds the same drivers the game does. */
#include "kms-common.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <gbm.h>

int main(int argc, char **argv) {
    kms_tool = "kms-egl";
    long seconds = argc > 1 ? strtol(argv[1], NULL, 10) : 0;
    char path[64];
    int fd = kms_open(path, sizeof path);
    const struct kms_panel panel = kms_find_panel(fd, path);
    drmModeConnector *c = panel.connector;
    const char *name = panel.name;
    const drmModeModeInfo *mode = panel.mode;
    uint32_t crtc = panel.crtc;

    struct gbm_device *gbm = gbm_create_device(fd);
    if (!gbm)
        kms_die("gbm_create_device failed on %s", path);
    PFNEGLGETPLATFORMDISPLAYEXTPROC get_display =
        (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    EGLDisplay dpy = get_display ? get_display(EGL_PLATFORM_GBM_KHR, gbm, NULL) : eglGetDisplay((EGLNativeDisplayType)gbm);
    EGLint major, minor;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor))
        kms_die("eglInitialize on GBM failed: 0x%x", eglGetError());
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint want[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                           EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig configs[64], config = NULL;
    EGLint n = 0;
    eglChooseConfig(dpy, want, configs, 64, &n);
    /* GBM surfaces take only the config whose visual is the surface's own format. */
    for (EGLint i = 0; i < n && !config; i++) {
        EGLint visual;
        if (eglGetConfigAttrib(dpy, configs[i], EGL_NATIVE_VISUAL_ID, &visual) && visual == GBM_FORMAT_XRGB8888)
            config = configs[i];
    }
    if (!config)
        kms_die("no XRGB8888 EGL config among %d", n);
    struct gbm_surface *gs = gbm_surface_create(gbm, mode->hdisplay, mode->vdisplay, GBM_FORMAT_XRGB8888,
                                                GBM_BO_USE_SCANOUT | GBM_BO_USE_RENDERING);
    if (!gs)
        kms_die("gbm_surface_create failed");
    EGLSurface surface = eglCreateWindowSurface(dpy, config, (EGLNativeWindowType)gs, NULL);
    const EGLint ctx_attribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctx_attribs);
    if (surface == EGL_NO_SURFACE || ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, surface, surface, ctx))
        kms_die("no EGL surface or context: 0x%x", eglGetError());
    printf("kms-egl: EGL %d.%d %s, GL %s, %s\n", major, minor, eglQueryString(dpy, EGL_VENDOR),
           (const char *)glGetString(GL_RENDERER), (const char *)glGetString(GL_VERSION));
    fflush(stdout);

    glClearColor(0.0f, 0.75f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    eglSwapBuffers(dpy, surface);
    struct gbm_bo *bo = gbm_surface_lock_front_buffer(gs);
    if (!bo)
        kms_die("no front buffer after the swap");
    uint32_t fb;
    if (drmModeAddFB(fd, mode->hdisplay, mode->vdisplay, 24, 32, gbm_bo_get_stride(bo), gbm_bo_get_handle(bo).u32,
                     &fb) != 0)
        kms_die("cannot add the framebuffer: %s", strerror(errno));
    drmModeModeInfo set = *mode;
    if (drmModeSetCrtc(fd, crtc, fb, 0, 0, &c->connector_id, 1, &set) != 0)
        kms_die("cannot set %ux%u on %s: %s", mode->hdisplay, mode->vdisplay, name, strerror(errno));
    printf("kms-egl: presented on %s %ux%u@%.2f\n", name, mode->hdisplay, mode->vdisplay, kms_refresh(mode));
    fflush(stdout);
    if (seconds > 0)
        sleep((unsigned)seconds);
    return 0;
}
