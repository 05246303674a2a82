# The desktop package's build: x86-64 for glibc 2.31 and older desktops' C libraries (see bullseye.cmake).
# Its programs run on this machine as they are.
set(CORV_TOOLCHAIN_ARCH x86_64)
include("${CMAKE_CURRENT_LIST_DIR}/bullseye.cmake")
