# Helpers every folder uses to declare libraries, tests and benchmarks with the
# project's flags.

set(TOLMAR_WARNINGS -Wall -Wextra)
if(TOLMAR_WERROR)
    list(APPEND TOLMAR_WARNINGS -Werror)
endif()

if(TOLMAR_SANITIZE)
    set(TOLMAR_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${TOLMAR_SANITIZER_FLAGS})
    add_link_options(${TOLMAR_SANITIZER_FLAGS})
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        add_compile_options(-O1)
    endif()
endif()

# tolmar_add_library(<name> [SOURCES ...] [GLOB_DIRS dir ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# GLOB_DIRS lists folders whose *.cpp files (recursively) belong to the library,
# so adding a module needs no edit here. The include root is the repository,
# so headers are included by their path from the top.
function(tolmar_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;GLOB_DIRS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    set(sources ${ARG_SOURCES})
    foreach(dir IN LISTS ARG_GLOB_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_compile_options(${name} PRIVATE ${TOLMAR_WARNINGS})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    else()
        # A layer nobody has written yet still has a name others may link.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    endif()
endfunction()

# tolmar_add_test(<name> LABEL unit|integration|golden [SOURCES ...]
#                  [GLOB_DIRS dir ... PATTERN glob] [LIBS ...])
# One GoogleTest executable; every test in it carries the label. An executable
# whose glob finds nothing is simply not made.
function(tolmar_add_test name)
    cmake_parse_arguments(ARG "" "LABEL;PATTERN" "SOURCES;GLOB_DIRS;LIBS" ${ARGN})
    set(sources ${ARG_SOURCES})
    foreach(dir IN LISTS ARG_GLOB_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/${ARG_PATTERN})
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${TOLMAR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} tolmar_test_support GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES LABELS ${ARG_LABEL}
        DISCOVERY_TIMEOUT 60)
endfunction()

# tolmar_add_test_group(<prefix> DIRS dir ... LIBS ...): the unit, integration
# and golden executables of one library, found by file suffix:
# *_test.cpp (unit), *_integration.cpp (integration), *_golden.cpp (golden).
function(tolmar_add_test_group prefix)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
    tolmar_add_test(${prefix}_tests LABEL unit GLOB_DIRS ${ARG_DIRS} PATTERN *_test.cpp LIBS ${ARG_LIBS})
    tolmar_add_test(${prefix}_integration_tests LABEL integration
        GLOB_DIRS ${ARG_DIRS} PATTERN *_integration.cpp LIBS ${ARG_LIBS})
    tolmar_add_test(${prefix}_golden_tests LABEL golden
        GLOB_DIRS ${ARG_DIRS} PATTERN *_golden.cpp LIBS ${ARG_LIBS})
endfunction()

# tolmar_add_bench(<name> SOURCES ... [LIBS ...]): built by CI, never run as a test.
function(tolmar_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${TOLMAR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
