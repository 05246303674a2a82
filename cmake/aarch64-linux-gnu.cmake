# Cross builds for the aarch64 handhelds with Debian's own cross toolchain (g++-aarch64-linux-gnu) and the
# arm64 libraries of Debian's multiarch (/usr/lib/aarch64-linux-gnu). Programs built here run on this
# machine under qemu-user-static, so the tests can run them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The multiarch libraries sit beside the build machine's own under /usr; the build machine's libraries in
# /usr/lib/x86_64-linux-gnu are never searched, because the library architecture above picks the folder.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# The programs find their arm64 C and C++ runtimes where multiarch puts them (/lib/ld-linux-aarch64.so.1),
# so qemu needs no -L: with one, a forked child (a death test) hangs in qemu 7.2.
find_program(CORV_QEMU_AARCH64 qemu-aarch64-static)
if(CORV_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CORV_QEMU_AARCH64}" CACHE STRING "" FORCE)
endif()
