# The port packages' builds: Debian 12's clang and lld against a Debian 11 (bullseye) sysroot, so the game
# asks for no newer C library than glibc 2.31 has and links GCC 10's C++ runtime. scripts/setup unpacks the
# sysroot into .deps/sysroot-<arch>-bullseye from Debian's own packages (CORV_BASE=bullseye) and builds
# raylib and GLFW with this same file into .deps/<arch>-<platform>-bullseye. Included by
# cmake/<arch>-linux-gnu-bullseye.cmake, which sets CORV_TOOLCHAIN_ARCH.
get_filename_component(corv_checkout "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CORV_BASE bullseye)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CORV_TOOLCHAIN_ARCH})
set(CMAKE_LIBRARY_ARCHITECTURE ${CORV_TOOLCHAIN_ARCH}-linux-gnu)
set(CMAKE_SYSROOT "${corv_checkout}/.deps/sysroot-${CORV_TOOLCHAIN_ARCH}-bullseye")
if(NOT EXISTS "${CMAKE_SYSROOT}/usr/include/stdio.h")
    message(FATAL_ERROR "no Debian 11 sysroot in ${CMAKE_SYSROOT}: run CORV_BASE=bullseye scripts/setup")
endif()

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${CORV_TOOLCHAIN_ARCH}-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET ${CORV_TOOLCHAIN_ARCH}-linux-gnu)
# LLVM's binary tools read every architecture; the build machine's binutils may not.
find_program(CMAKE_AR NAMES llvm-ar llvm-ar-14 REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib llvm-ranlib-14 REQUIRED)
find_program(CMAKE_STRIP NAMES llvm-strip llvm-strip-14 REQUIRED)
find_program(CMAKE_OBJDUMP NAMES llvm-objdump llvm-objdump-14)

# clang contracts a*b+c into one fused operation by default; the game's arithmetic must be the same on every
# target, raylib's and GLFW's too. libdrm's headers include drm.h from their own folder.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off -isystem ${CMAKE_SYSROOT}/usr/include/libdrm")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")
# Before glibc 2.34 the threads live in libpthread; --as-needed drops a library nothing calls into (raylib's
# DRM platform names libatomic, which aarch64's lock-free atomics never need).
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld -pthread -Wl,--as-needed")
endforeach()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
