// A stand-in for the kernel's binfmt_misc entry of qemu-user, for machines that have none: preloaded into a
// shell (LD_PRELOAD), it runs every aarch64 executable the shell starts under qemu-aarch64-static with the
// loader and libraries of the userland in CORV_USERLAND, so a launcher script that execs the console's
// game starts it as the console would, with that userland's C library.
//
//   cc -shared -fPIC -o foreign_exec.so foreign_exec.c -ldl
//   CORV_USERLAND=DIR CORV_QEMU=/usr/bin/qemu-aarch64-static LD_PRELOAD=$PWD/foreign_exec.so sh launcher.sh
#define _GNU_SOURCE
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int is_aarch64(const char *path) {
    Elf64_Ehdr header;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ssize_t got = read(fd, &header, sizeof header);
    close(fd);
    return got == (ssize_t)sizeof header && memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_machine == EM_AARCH64;
}

int execve(const char *path, char *const argv[], char *const envp[]) {
    int (*real)(const char *, char *const[], char *const[]) =
        (int (*)(const char *, char *const[], char *const[]))dlsym(RTLD_NEXT, "execve");
    const char *userland = getenv("CORV_USERLAND"), *qemu = getenv("CORV_QEMU");
    if (!userland || !qemu || !is_aarch64(path))
        return real(path, argv, envp);

    static char loader[4096], libraries[8192];
    snprintf(loader, sizeof loader, "%s/lib/ld-linux-aarch64.so.1", userland);
    snprintf(libraries, sizeof libraries, "%s/lib/aarch64-linux-gnu:%s/usr/lib/aarch64-linux-gnu", userland, userland);
    size_t count = 0, kept = 0;
    while (argv[count])
        ++count;
    char **args = calloc(count + 5, sizeof *args);
    size_t envs = 0;
    while (envp[envs])
        ++envs;
    char **env = calloc(envs + 1, sizeof *env);
    if (!args || !env)
        return -1;
    args[0] = (char *)qemu;
    args[1] = loader;
    args[2] = "--library-path";
    args[3] = libraries;
    args[4] = (char *)path;
    for (size_t i = 1; i < count; ++i)
        args[4 + i] = argv[i];
    // The game must not be handed this x86-64 library to preload.
    for (size_t i = 0; i < envs; ++i)
        if (strncmp(envp[i], "LD_PRELOAD=", 11) != 0)
            env[kept++] = envp[i];
    return real(qemu, args, env);
}
