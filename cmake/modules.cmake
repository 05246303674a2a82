# corv_test(<name> SOURCES <files...> LIBS <targets...> [WINDOW])
# A GoogleTest executable whose cases CTest lists one by one. WINDOW marks tests that need a display:
# they carry the label "window", run under the Xvfb that scripts/test starts, and are skipped in the
# sanitizer pass and in the DRM build.
function(corv_test name)
    cmake_parse_arguments(T "WINDOW" "" "SOURCES;LIBS" ${ARGN})
    if(T_WINDOW AND NOT CORV_WITH_RAYLIB)
        return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE CORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # Window tests share one display and its keyboard focus, so they take turns.
    if(T_WINDOW)
        set(properties LABELS window RESOURCE_LOCK display)
    else()
        set(properties LABELS headless)
    endif()
    # The DRM build's window is the console's panel, which no machine that builds it has.
    if(T_WINDOW AND CORV_PLATFORM STREQUAL "drm")
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        return()
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties} TIMEOUT 600)
endfunction()

# corv_embed_text(<target> <header> <symbol> <file>)
# Compiles a text file into the program as `constexpr std::string_view <symbol>`, rebuilt when the file changes.
# One custom target makes each header, however many targets of its folder include it: a custom command
# listed among several targets' sources would run once per target, and a parallel build would have two
# of them write and delete the same file while a third compiles against it.
function(corv_embed_text target header symbol file)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${header}")
    file(RELATIVE_PATH out_rel "${PROJECT_BINARY_DIR}" "${out}")
    string(MAKE_C_IDENTIFIER "corv_embed_${out_rel}" maker)
    if(NOT TARGET ${maker})
        add_custom_command(OUTPUT "${out}"
            COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
                    -P "${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake"
            DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake"
            VERBATIM)
        add_custom_target(${maker} DEPENDS "${out}")
    endif()
    add_dependencies(${target} ${maker})
    target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_BINARY_DIR}/embedded")
endfunction()
