# corv::raylib: raylib 6 for one platform, with every library that platform needs.
#
#   CORV_PLATFORM  gl33   desktop GLFW with OpenGL 3.3 (the default)
#                  gles3  desktop GLFW with OpenGL ES 3.0 over EGL
#                  drm    raylib's DRM/KMS platform, OpenGL ES 3.0 over EGL and GBM, no window system
#
# The architecture is the toolchain's (cmake/aarch64-linux-gnu.cmake for the handhelds). scripts/setup
# builds each pair into .deps/<arch>-<platform> of this checkout (.deps/<arch>-<platform>-bullseye for the
# port packages' toolchains); that prefix is read by path, never
# through its pkg-config files, so a copied checkout links its own copy. A raylib 6 installed on the system
# serves the default desktop build when the checkout has none.
set(CORV_PLATFORM gl33 CACHE STRING "The platform of the game's build: gl33, gles3 or drm")
set_property(CACHE CORV_PLATFORM PROPERTY STRINGS gl33 gles3 drm)
if(NOT CORV_PLATFORM MATCHES "^(gl33|gles3|drm)$")
    message(FATAL_ERROR "CORV_PLATFORM=${CORV_PLATFORM}: choose gl33, gles3 or drm")
endif()
if(NOT CORV_WITH_RAYLIB)
    return()
endif()

find_package(Threads REQUIRED)
add_library(corv_raylib INTERFACE)
add_library(corv::raylib ALIAS corv_raylib)

set(corv_arch ${CMAKE_SYSTEM_PROCESSOR})
set(corv_setup "CORV_PLATFORM=${CORV_PLATFORM} CORV_ARCH=${corv_arch} scripts/setup")
set(corv_prefix "${PROJECT_SOURCE_DIR}/.deps/${corv_arch}-${CORV_PLATFORM}")
# A toolchain that builds against an older Debian's sysroot (cmake/bullseye.cmake) has prefixes of its own.
if(CORV_BASE)
    set(corv_setup "CORV_BASE=${CORV_BASE} ${corv_setup}")
    string(APPEND corv_prefix "-${CORV_BASE}")
endif()

# A system library a platform needs, by its link name; a missing one names the Debian package.
function(corv_platform_library name package)
    find_library(CORV_LIB_${name} NAMES ${name})
    if(NOT CORV_LIB_${name})
        message(FATAL_ERROR "lib${name} for ${corv_arch} was not found: run ${corv_setup} (Debian package ${package})")
    endif()
    target_link_libraries(corv_raylib INTERFACE ${CORV_LIB_${name}})
endfunction()

if(EXISTS "${corv_prefix}/lib/libraylib.a")
    file(STRINGS "${corv_prefix}/VERSIONS" corv_versions REGEX "^raylib ")
    string(REPLACE "raylib " "" RAYLIB_VERSION "${corv_versions}")
    set(RAYLIB_LIBDIR "${corv_prefix}/lib")
    target_include_directories(corv_raylib INTERFACE "${corv_prefix}/include")
    target_link_libraries(corv_raylib INTERFACE "${corv_prefix}/lib/libraylib.a")
    if(NOT CORV_PLATFORM STREQUAL "drm")
        target_link_libraries(corv_raylib INTERFACE "${corv_prefix}/lib/libglfw3.a")
    endif()
elseif(CORV_PLATFORM STREQUAL "gl33" AND NOT CMAKE_CROSSCOMPILING)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(RAYLIB QUIET raylib>=6)
    if(RAYLIB_FOUND)
        target_include_directories(corv_raylib INTERFACE ${RAYLIB_INCLUDE_DIRS})
        if(EXISTS "${RAYLIB_LIBDIR}/libraylib.a" AND NOT EXISTS "${RAYLIB_LIBDIR}/libraylib.so")
            target_link_libraries(corv_raylib INTERFACE ${RAYLIB_STATIC_LDFLAGS})
        else()
            target_link_libraries(corv_raylib INTERFACE ${RAYLIB_LDFLAGS})
        endif()
    else()
        # A system raylib that ships only its CMake package.
        find_package(raylib 6 CONFIG QUIET)
        if(NOT TARGET raylib)
            message(FATAL_ERROR "raylib 6 was not found: run scripts/setup (or scripts/test) once to build it")
        endif()
        set(RAYLIB_VERSION ${raylib_VERSION})
        set(RAYLIB_LIBDIR "the raylib CMake package")
        target_link_libraries(corv_raylib INTERFACE raylib)
    endif()
else()
    message(FATAL_ERROR "raylib 6 for ${corv_arch} ${CORV_PLATFORM} was not found in ${corv_prefix}: run ${corv_setup}")
endif()

# The libraries raylib and GLFW call into. GLFW loads X11 and EGL itself at run time; the ES builds call
# OpenGL ES directly, and the DRM platform drives the panel through libdrm and GBM.
if(CORV_PLATFORM STREQUAL "gl33")
    find_package(OpenGL REQUIRED)
    find_package(X11 REQUIRED)
    target_link_libraries(corv_raylib INTERFACE OpenGL::GL X11::X11)
elseif(CORV_PLATFORM STREQUAL "gles3")
    find_package(X11 REQUIRED)
    corv_platform_library(GLESv2 libgles-dev)
    corv_platform_library(EGL libegl-dev)
    target_link_libraries(corv_raylib INTERFACE X11::X11)
else()
    corv_platform_library(GLESv2 libgles-dev)
    corv_platform_library(EGL libegl-dev)
    corv_platform_library(gbm libgbm-dev)
    corv_platform_library(drm libdrm-dev)
    target_link_libraries(corv_raylib INTERFACE atomic)
    # Only the shell's window file reads this, to name the graphics device instead of a display.
    target_compile_definitions(corv_raylib INTERFACE CORV_PLATFORM_DRM=1)
endif()
target_link_libraries(corv_raylib INTERFACE Threads::Threads ${CMAKE_DL_LIBS} m)
message(STATUS "raylib ${RAYLIB_VERSION} (${corv_arch} ${CORV_PLATFORM}) from ${RAYLIB_LIBDIR}")
