# The console package's build: aarch64 for glibc 2.31 and older firmwares' C libraries (see bullseye.cmake).
# Its programs run on this machine under qemu-aarch64-static; scripts/test runs them with a Debian 11
# userland's own loader through CMAKE_CROSSCOMPILING_EMULATOR.
set(CORV_TOOLCHAIN_ARCH aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/bullseye.cmake")
