/* uinput-console [--linger MS] [--ready FILE] [SCRIPT]: gives the machine the built-in controls of a
 * mainline-kernel handheld (an RK3566 console's split layout), as real kernel event devices:
 *
 *   gpio-keys-control  BTN_SOUTH EAST NORTH WEST, TL TR TL2 TR2, SELECT START, THUMBL THUMBR,
 *                      BTN_DPAD_UP DOWN LEFT RIGHT
 *   adc-joystick       ABS_X ABS_Y ABS_RX ABS_RY, 15..1023, fuzz 32, flat 32, resting at the centre;
 *                      no key codes at all
 *   gpio-keys-vol      KEY_VOLUMEUP KEY_VOLUMEDOWN
 *
 * Once they exist it prints "uinput-console: NAME /dev/input/eventN" for each, creates FILE (--ready),
 * and plays the commands of SCRIPT (or standard input), one a line ('#' starts a comment):
 *
 *   press CODE | release CODE | tap CODE (press, 100 ms, release) | axis CODE VALUE
 *   sleep MS | wait PATH (until that file exists)
 *
 * CODE is a name above or a number. When the commands end it keeps the devices for --linger MS more,
 * then destroys them; SIGTERM and SIGINT destroy them at once. A bad line is reported with its number
 * and makes the exit status 2, the rest still run. */
#include <errno.h>
#include <fcntl.h>
#include <linux/uinput.h>
#include <dirent.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#define CODE(c) {#c, c}
struct code {
    const char *name;
    int value;
};
static const struct code buttons[] = {
    CODE(BTN_SOUTH),  CODE(BTN_EAST),   CODE(BTN_NORTH),   CODE(BTN_WEST),      CODE(BTN_TL),
    CODE(BTN_TR),     CODE(BTN_TL2),    CODE(BTN_TR2),     CODE(BTN_SELECT),    CODE(BTN_START),
    CODE(BTN_THUMBL), CODE(BTN_THUMBR), CODE(BTN_DPAD_UP), CODE(BTN_DPAD_DOWN), CODE(BTN_DPAD_LEFT),
    CODE(BTN_DPAD_RIGHT),
};
static const struct code volume[] = {CODE(KEY_VOLUMEUP), CODE(KEY_VOLUMEDOWN)};
static const struct code sticks[] = {CODE(ABS_X), CODE(ABS_Y), CODE(ABS_RX), CODE(ABS_RY)};
enum { STICK_MIN = 15, STICK_MAX = 1023, STICK_FUZZ = 32, STICK_FLAT = 32 };

struct node {
    const char *name;
    const struct code *codes;
    size_t count;
    int is_abs;
    int fd;
};
static struct node nodes[] = {
    {"gpio-keys-control", buttons, sizeof buttons / sizeof *buttons, 0, -1},
    {"adc-joystick", sticks, sizeof sticks / sizeof *sticks, 1, -1},
    {"gpio-keys-vol", volume, sizeof volume / sizeof *volume, 0, -1},
};
enum { NODES = sizeof nodes / sizeof *nodes };

static volatile sig_atomic_t stop;
static void on_signal(int sig) {
    (void)sig;
    stop = 1;
}

static void destroy_all(void) {
    for (int i = 0; i < NODES; i++)
        if (nodes[i].fd >= 0) {
            ioctl(nodes[i].fd, UI_DEV_DESTROY);
            close(nodes[i].fd);
            nodes[i].fd = -1;
        }
}

static void die(const char *fmt, ...) __attribute__((format(printf, 1, 2), noreturn));
static void die(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fputs("uinput-console: ", stderr);
    vfprintf(stderr, fmt, ap);
    fputc('\n', stderr);
    va_end(ap);
    destroy_all();
    exit(1);
}

static void sleep_ms(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (!stop && nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static void create(struct node *n) {
    n->fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (n->fd < 0)
        die("cannot open /dev/uinput (is the uinput module loaded?): %s", strerror(errno));
    if (n->is_abs) {
        ioctl(n->fd, UI_SET_EVBIT, EV_ABS);
        for (size_t i = 0; i < n->count; i++) {
            struct uinput_abs_setup abs = {.code = (__u16)n->codes[i].value,
                                           .absinfo = {.value = (STICK_MIN + STICK_MAX) / 2,
                                                       .minimum = STICK_MIN,
                                                       .maximum = STICK_MAX,
                                                       .fuzz = STICK_FUZZ,
                                                       .flat = STICK_FLAT}};
            if (ioctl(n->fd, UI_ABS_SETUP, &abs) != 0)
                die("%s: cannot set up %s: %s", n->name, n->codes[i].name, strerror(errno));
        }
    } else {
        ioctl(n->fd, UI_SET_EVBIT, EV_KEY);
        for (size_t i = 0; i < n->count; i++)
            ioctl(n->fd, UI_SET_KEYBIT, n->codes[i].value);
    }
    /* A device-tree gpio-keys or adc-joystick node sits on the host bus. */
    struct uinput_setup setup = {.id = {.bustype = BUS_HOST, .vendor = 0x0001, .product = 0x0001, .version = 0x0100}};
    snprintf(setup.name, sizeof setup.name, "%s", n->name);
    if (ioctl(n->fd, UI_DEV_SETUP, &setup) != 0 || ioctl(n->fd, UI_DEV_CREATE) != 0)
        die("cannot create %s: %s", n->name, strerror(errno));
}

/* /dev/input/eventN of a created node, found through its input device in sysfs. */
static void event_node(const struct node *n, char *out, size_t size) {
    char sysname[64] = "", dir[128];
    snprintf(out, size, "?");
    if (ioctl(n->fd, UI_GET_SYSNAME(sizeof sysname), sysname) < 0)
        return;
    snprintf(dir, sizeof dir, "/sys/devices/virtual/input/%s", sysname);
    /* evdev makes the event node a moment after the input device. */
    for (int tries = 0; tries < 100; tries++) {
        DIR *d = opendir(dir);
        struct dirent *e;
        while (d && (e = readdir(d)))
            if (strncmp(e->d_name, "event", 5) == 0) {
                snprintf(out, size, "/dev/input/%s", e->d_name);
                closedir(d);
                for (int wait = 0; wait < 100 && access(out, F_OK) != 0; wait++)
                    sleep_ms(10);
                return;
            }
        if (d)
            closedir(d);
        sleep_ms(10);
    }
}

static void emit(int fd, int type, int code, int value) {
    struct input_event ev = {.type = (__u16)type, .code = (__u16)code, .value = value};
    if (write(fd, &ev, sizeof ev) != (ssize_t)sizeof ev)
        die("cannot send an event: %s", strerror(errno));
}

static void send(struct node *n, int type, int code, int value) {
    emit(n->fd, type, code, value);
    emit(n->fd, EV_SYN, SYN_REPORT, 0);
}

/* The node that carries CODE (a name or a number), or NULL. */
static struct node *find(const char *word, int *code) {
    char *end;
    long number = strtol(word, &end, 0);
    int numeric = *word && !*end;
    for (int i = 0; i < NODES; i++)
        for (size_t j = 0; j < nodes[i].count; j++)
            if (numeric ? nodes[i].codes[j].value == number : strcmp(nodes[i].codes[j].name, word) == 0) {
                *code = nodes[i].codes[j].value;
                return &nodes[i];
            }
    return NULL;
}

/* Plays one command; returns 0, or -1 for a line it cannot read. */
static int play(char *line) {
    char *hash = strchr(line, '#');
    if (hash)
        *hash = 0;
    char verb[16] = "", arg[4096] = "", extra[64] = "";
    int words = sscanf(line, "%15s %4095s %63s", verb, arg, extra);
    if (words <= 0)
        return 0;
    if (strcmp(verb, "sleep") == 0 && words == 2) {
        char *end;
        long ms = strtol(arg, &end, 10);
        if (*end || ms < 0)
            return -1;
        sleep_ms(ms);
        return 0;
    }
    if (strcmp(verb, "wait") == 0 && words == 2) {
        while (!stop && access(arg, F_OK) != 0)
            sleep_ms(50);
        return 0;
    }
    int code;
    struct node *n = words >= 2 ? find(arg, &code) : NULL;
    if (!n)
        return -1;
    if (strcmp(verb, "axis") == 0 && words == 3 && n->is_abs) {
        char *end;
        long value = strtol(extra, &end, 10);
        if (*end)
            return -1;
        send(n, EV_ABS, code, (int)value);
    } else if (words == 2 && !n->is_abs && strcmp(verb, "press") == 0) {
        send(n, EV_KEY, code, 1);
    } else if (words == 2 && !n->is_abs && strcmp(verb, "release") == 0) {
        send(n, EV_KEY, code, 0);
    } else if (words == 2 && !n->is_abs && strcmp(verb, "tap") == 0) {
        send(n, EV_KEY, code, 1);
        sleep_ms(100);
        send(n, EV_KEY, code, 0);
    } else {
        return -1;
    }
    return 0;
}

int main(int argc, char **argv) {
    long linger = 0;
    const char *ready = NULL, *script = NULL;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--linger") == 0 && i + 1 < argc)
            linger = strtol(argv[++i], NULL, 10);
        else if (strcmp(argv[i], "--ready") == 0 && i + 1 < argc)
            ready = argv[++i];
        else if (!script && argv[i][0] != '-')
            script = argv[i];
        else
            die("usage: uinput-console [--linger MS] [--ready FILE] [SCRIPT]");
    }
    FILE *in = stdin;
    if (script && strcmp(script, "-") != 0 && !(in = fopen(script, "r")))
        die("cannot read %s: %s", script, strerror(errno));

    struct sigaction sa = {.sa_handler = on_signal};
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);
    for (int i = 0; i < NODES; i++)
        create(&nodes[i]);
    for (int i = 0; i < NODES; i++) {
        char path[300];
        event_node(&nodes[i], path, sizeof path);
        printf("uinput-console: %s %s\n", nodes[i].name, path);
    }
    fflush(stdout);
    if (ready) {
        int fd = open(ready, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            die("cannot create %s: %s", ready, strerror(errno));
        close(fd);
    }

    int status = 0;
    char line[8192];
    for (long number = 1; !stop && fgets(line, sizeof line, in); number++) {
        line[strcspn(line, "\n")] = 0;
        if (play(line) != 0) {
            fprintf(stderr, "uinput-console: line %ld: cannot play '%s'\n", number, line);
            status = 2;
        }
    }
    if (linger > 0)
        sleep_ms(linger);
    destroy_all();
    return status;
}
