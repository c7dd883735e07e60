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
    # The checked programs need no address randomisation: as fixed-address
    # executables their links write a sixth less and start without resolving
    # some 700 thousand relocations.
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        add_compile_options(-O1)
        # Sanitizer reports need file and line, not variables: full debug
        # information costs a sixth of the compile time and most of the link.
        add_compile_options($<IF:$<C_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
        # The game's own code mostly wires pages and popups together and runs
        # briefly in each case, while the engine's loops are where the tests
        # spend their time: unoptimised, the game compiles in some 60 % of the time.
        set(TOLMAR_GAME_CODE_FLAGS -O0)
        # Test and benchmark code only drives the code under test: unoptimised,
        # without the undefined-behaviour checks, the redzones around its own
        # locals and globals and debug lines, which together are some 40 % of
        # its compile. Its heap accesses are still checked, and the code it
        # drives keeps every check.
        set(TOLMAR_DRIVER_CODE_FLAGS -O0 -fno-sanitize=undefined,float-cast-overflow -g0)
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            list(APPEND TOLMAR_DRIVER_CODE_FLAGS "SHELL:-mllvm -asan-stack=0" "SHELL:-mllvm -asan-globals=0")
        else()
            list(APPEND TOLMAR_DRIVER_CODE_FLAGS --param=asan-stack=0 --param=asan-globals=0)
        endif()
    endif()
endif()

# ThreadSanitizer runs the threaded suites in a tree of their own: lightly
# optimised, with file and line for its reports and nothing else to debug.
# As in the checked tree, the game's code and the test code compile
# unoptimised (test code also without debug lines): every access is still
# instrumented, and the suites' run is a small part of the tree's build.
if(TOLMAR_TSAN)
    if(TOLMAR_SANITIZE)
        message(FATAL_ERROR "TOLMAR_TSAN and TOLMAR_SANITIZE need trees of their own")
    endif()
    set(TOLMAR_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${TOLMAR_SANITIZER_FLAGS} -O1 $<IF:$<C_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
    add_link_options(${TOLMAR_SANITIZER_FLAGS})
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        set(TOLMAR_GAME_CODE_FLAGS -O0)
        set(TOLMAR_DRIVER_CODE_FLAGS -O0 -g0)
    endif()
endif()

# With TOLMAR_FUZZ the libraries a fuzz target links are instrumented for
# libFuzzer's coverage (tolmar_finish_libraries), so the test build and the
# fuzz targets share one tree.
if(TOLMAR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TOLMAR_FUZZ needs clang (libFuzzer)")
    endif()
    set(TOLMAR_FUZZ_LIBRARY_FLAGS -fsanitize=fuzzer-no-link)
endif()

# Shared, the product's libraries are linked once instead of being copied into
# each of the sanitized test programs (some 170 MB each when static): the
# sanitized tree takes some 3 GB instead of 33, and a fifth less CPU to build.
if(TOLMAR_SHARED_LIBS)
    set(TOLMAR_LIBRARY_TYPE SHARED)
else()
    set(TOLMAR_LIBRARY_TYPE STATIC)
endif()

# tolmar_library_code(<target> ...): the targets compile code that goes into
# the product's libraries (their sources, message parts and shared headers),
# position independent where those libraries are shared.
function(tolmar_library_code)
    set_target_properties(${ARGN} PROPERTIES POSITION_INDEPENDENT_CODE ${TOLMAR_SHARED_LIBS})
endfunction()

# LLVM's linker links the many sanitized test programs several times faster
# than the default one.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    find_program(TOLMAR_LLD ld.lld)
    if(TOLMAR_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# __FILE__ names files from the checkout's top, so log lines and objects do
# not depend on where the checkout lies (ccache shares objects across clones;
# scripts/test keeps this option out of its hash).
# Ninja names sources of a tree inside the checkout by their path relative to
# the tree, which needs its own map.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
file(RELATIVE_PATH TOLMAR_SOURCE_FROM_BUILD ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" TOLMAR_SOURCE_FROM_BUILD "${TOLMAR_SOURCE_FROM_BUILD}")
if(TOLMAR_SOURCE_FROM_BUILD)
    add_compile_options(-fmacro-prefix-map=${TOLMAR_SOURCE_FROM_BUILD}/=)
endif()

# Unity batches, where switched on: the test and benchmark programs with
# TOLMAR_UNITY_TESTS. The product's sources are always compiled one by one: a
# batch hides a missing include behind an earlier source of the batch, and
# joins file-local names of different sources (two helpers of one name bind
# to either), so the game that runs is the game the tests build.
set(TOLMAR_UNITY_BATCH_SIZE 48)

function(_tolmar_own_target_flags target unity)
    target_compile_options(${target} PRIVATE ${TOLMAR_WARNINGS})
    if(unity)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TOLMAR_UNITY_BATCH_SIZE})
    endif()
endfunction()

# Test code is mostly assertion macros and templates that run once.
function(tolmar_test_code_flags target)
    target_compile_options(${target} PRIVATE ${TOLMAR_WARNINGS} ${TOLMAR_DRIVER_CODE_FLAGS})
endfunction()

# _tolmar_collect(<out> GLOB_DIRS ... PATTERNS ... [EXCLUDE file ...]
#                 [EXCLUDE_DIRS dir ...]): the files under each folder
# (recursively) matching a pattern, minus the excluded files and folders and
# minus every subfolder that declares its own target (has a CMakeLists.txt).
function(_tolmar_collect out)
    cmake_parse_arguments(ARG "" "" "GLOB_DIRS;PATTERNS;EXCLUDE;EXCLUDE_DIRS" ${ARGN})
    set(result)
    foreach(dir IN LISTS ARG_GLOB_DIRS)
        set(globs)
        foreach(pattern IN LISTS ARG_PATTERNS)
            list(APPEND globs ${dir}/${pattern})
        endforeach()
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${globs})
        file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
        set(stops ${ARG_EXCLUDE_DIRS})
        foreach(list_file IN LISTS own_lists)
            get_filename_component(sub ${list_file} DIRECTORY)
            list(APPEND stops ${sub})
        endforeach()
        foreach(sub IN LISTS stops)
            list(FILTER found EXCLUDE REGEX "^${sub}/")
        endforeach()
        list(APPEND result ${found})
    endforeach()
    if(ARG_EXCLUDE)
        list(REMOVE_ITEM result ${ARG_EXCLUDE})
    endif()
    list(SORT result)
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Generated message headers are the heaviest our sources parse: the owner's
# messages some 290 thousand lines, the actions' 240 thousand. A source that
# includes one of them compiles in a part of its library against that header
# precompiled, so nothing is hidden from it that it does not include itself.
# _tolmar_split_message_sources(<sources var> <groups var>) moves those
# sources out of the list into message_sources_<message> (the first listed
# message a source includes wins: the owner's include the actions') and names
# the groups found.
set(TOLMAR_PRECOMPILED_MESSAGES owner user_actions)
function(_tolmar_split_message_sources sources_var groups_var)
    set(rest)
    set(groups)
    foreach(message IN LISTS TOLMAR_PRECOMPILED_MESSAGES)
        set(found_${message})
    endforeach()
    foreach(source IN LISTS ${sources_var})
        set(group)
        if(source MATCHES "\\.cpp$" AND TARGET vantor_owner_messages)
            file(STRINGS ${source} includes REGEX "^#include \"sources/Context/Protocol/Proto/[a-z_]+\\.pb\\.h\"")
            foreach(message IN LISTS TOLMAR_PRECOMPILED_MESSAGES)
                if(NOT group AND includes MATCHES "/${message}\\.pb\\.h")
                    set(group ${message})
                endif()
            endforeach()
        endif()
        if(group)
            list(APPEND found_${group} ${source})
            list(APPEND groups ${group})
        else()
            list(APPEND rest ${source})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES groups)
    foreach(message IN LISTS groups)
        set(message_sources_${message} ${found_${message}} PARENT_SCOPE)
    endforeach()
    set(${sources_var} ${rest} PARENT_SCOPE)
    set(${groups_var} ${groups} PARENT_SCOPE)
endfunction()

# tolmar_add_library(<name> [SOURCES ...] [GLOB_DIRS dir ...] [EXCLUDE file ...]
#                    [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# GLOB_DIRS lists folders whose *.cpp files (recursively, stopping at folders
# with a CMakeLists.txt of their own) belong to the library, so adding a module
# needs no edit here. The include root is the repository, so headers are
# included by their path from the top.
function(tolmar_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;GLOB_DIRS;EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    _tolmar_collect(found GLOB_DIRS ${ARG_GLOB_DIRS} PATTERNS *.cpp *.c EXCLUDE ${ARG_EXCLUDE})
    set(sources ${ARG_SOURCES} ${found})
    if(sources)
        _tolmar_split_message_sources(sources message_groups)
        add_library(${name} ${TOLMAR_LIBRARY_TYPE} ${sources})
        tolmar_library_code(${name})
        _tolmar_own_target_flags(${name} OFF)
        # The shared headers are taken once tolmar_finish_libraries knows
        # whether the library is instrumented. A library whose floating-point
        # options differ (contraction) opts out with DISABLE_PRECOMPILE_HEADERS:
        # inline code of a precompiled header keeps the options it was parsed
        # with.
        _tolmar_is_game_code(game)
        if(game)
            target_compile_options(${name} PRIVATE ${TOLMAR_GAME_CODE_FLAGS})
            set_target_properties(${name} PROPERTIES TOLMAR_SHARED_HEADERS vantor_product_headers)
        else()
            set_target_properties(${name} PROPERTIES TOLMAR_SHARED_HEADERS tolmar_product_headers)
        endif()
        set_property(GLOBAL APPEND PROPERTY TOLMAR_LIBRARIES ${name})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
        foreach(message IN LISTS message_groups)
            set(part ${name}.${message})
            add_library(${part} OBJECT ${message_sources_${message}})
            tolmar_library_code(${part})
            # The library's own options, also those its folder adds later.
            target_compile_options(${part} PRIVATE $<TARGET_PROPERTY:${name},COMPILE_OPTIONS>)
            target_compile_definitions(${part} PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
            target_link_libraries(${part} PRIVATE ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
            target_include_directories(${part} PRIVATE ${PROJECT_SOURCE_DIR})
            set_target_properties(${part} PROPERTIES TOLMAR_SHARED_HEADERS vantor_${message}_messages)
            set_property(TARGET ${name} APPEND PROPERTY TOLMAR_PARTS ${part})
            target_sources(${name} PRIVATE $<TARGET_OBJECTS:${part}>)
        endforeach()
    else()
        # A layer nobody has written yet still has a name others may link.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    endif()
endfunction()

# tolmar_finish_libraries(): called once every target is declared. A library
# that a fuzz target links, directly or through other libraries, is
# instrumented for libFuzzer's coverage; the others (most of the game's
# interface, which no fuzz target reaches) compile without it, faster and to
# objects two fifths smaller. Each library then reuses its shared
# headers, made with the same options.
function(tolmar_finish_libraries)
    get_property(libraries GLOBAL PROPERTY TOLMAR_LIBRARIES)
    get_property(pending GLOBAL PROPERTY TOLMAR_FUZZ_TARGETS)
    set(seen ${pending})
    set(covered)
    while(pending)
        list(POP_FRONT pending target)
        get_target_property(type ${target} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${target} LINK_LIBRARIES)
        endif()
        get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface_links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(TARGET ${link} AND NOT link IN_LIST seen)
                get_target_property(imported ${link} IMPORTED)
                if(NOT imported)
                    list(APPEND seen ${link})
                    list(APPEND pending ${link})
                endif()
            endif()
        endforeach()
        if(target IN_LIST libraries)
            list(APPEND covered ${target})
        endif()
    endwhile()
    foreach(library IN LISTS libraries)
        set(suffix)
        if(library IN_LIST covered)
            # Ahead of the library's own options, so a library can still
            # leave some of its files out.
            target_compile_options(${library} BEFORE PRIVATE ${TOLMAR_FUZZ_LIBRARY_FLAGS})
            set(suffix _covered)
        endif()
        get_target_property(parts ${library} TOLMAR_PARTS)
        if(NOT parts)
            set(parts)
        endif()
        foreach(target IN ITEMS ${library} ${parts})
            get_target_property(headers ${target} TOLMAR_SHARED_HEADERS)
            get_target_property(own_headers ${target} DISABLE_PRECOMPILE_HEADERS)
            if(NOT own_headers)
                target_precompile_headers(${target} REUSE_FROM ${headers}${suffix})
            endif()
        endforeach()
    endforeach()
endfunction()

# _tolmar_is_game_code(<out>): whether the calling folder holds the game's own
# code (sources/ and VantorApp/) rather than the engine's or the platform's.
function(_tolmar_is_game_code out)
    string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/sources/" in_sources)
    string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/VantorApp/" in_app)
    if(in_sources EQUAL 0 OR in_app EQUAL 0)
        set(${out} ON PARENT_SCOPE)
    else()
        set(${out} OFF PARENT_SCOPE)
    endif()
endfunction()

# tolmar_add_shared_headers(<name> CODE product|game|test|bench HEADERS ... LIBS ...):
# the headers every source or batch of one kind parses (the standard library,
# the test or benchmark framework, the generated messages), precompiled once;
# tolmar_add_library, tolmar_add_test(... HEADERS <name>) and tolmar_add_bench
# reuse them. CODE gives the flags of the code that reuses them, which must
# match; product and game headers also come as <name>_covered, for the
# libraries instrumented for fuzzing. Each is made only for the code that
# reuses it. A precompiled header records the paths it was made from, so it is
# always made here rather than taken from ccache, where another clone may have
# put it.
function(tolmar_add_shared_headers name)
    cmake_parse_arguments(ARG "" "CODE" "HEADERS;LIBS" ${ARGN})
    _tolmar_add_shared_headers_target(${name} ${ARGN})
    if(TOLMAR_FUZZ AND ARG_CODE MATCHES "^(product|game)$")
        _tolmar_add_shared_headers_target(${name}_covered ${ARGN})
        target_compile_options(${name}_covered BEFORE PRIVATE ${TOLMAR_FUZZ_LIBRARY_FLAGS})
    endif()
endfunction()

function(_tolmar_add_shared_headers_target name)
    cmake_parse_arguments(ARG "" "CODE" "HEADERS;LIBS" ${ARGN})
    set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${anchor})
    if(ARG_CODE STREQUAL "test")
        tolmar_test_code_flags(${name})
    elseif(ARG_CODE STREQUAL "product")
        target_compile_options(${name} PRIVATE ${TOLMAR_WARNINGS})
        tolmar_library_code(${name})
    elseif(ARG_CODE STREQUAL "game")
        target_compile_options(${name} PRIVATE ${TOLMAR_WARNINGS} ${TOLMAR_GAME_CODE_FLAGS})
        tolmar_library_code(${name})
    else()
        target_compile_options(${name} PRIVATE ${TOLMAR_WARNINGS} ${TOLMAR_DRIVER_CODE_FLAGS})
    endif()
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Without its timestamp the header's bytes depend only on its inputs,
        # so ccache can hash the batches that use it.
        target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# _tolmar_add_suites(<target> <label> [SUFFIX s] [ENVIRONMENT var=value]):
# registers the suites of a GoogleTest program as tests named
# <target>:<suite>[+<suite>...]<suffix>, several suites to a process where
# cmake/TolmarSuites.cmake says so. A process per case would spend more time
# starting (sanitizers, static set-up, the leak check at exit) than most cases
# take.
# The suites are listed when ctest runs (cmake/TolmarSuites.cmake), so
# building never starts a test program.
set(TOLMAR_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TolmarSuites.cmake)
function(_tolmar_add_suites target label)
    cmake_parse_arguments(ARG "" "SUFFIX;ENVIRONMENT" "" ${ARGN})
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}${ARG_SUFFIX})
    set(list_file ${base}_suites.cmake)
    file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"if(NOT EXISTS [==[$<TARGET_FILE:${target}>]==])
    add_test([==[${target}${ARG_SUFFIX}_NOT_BUILT]==] [==[${target}${ARG_SUFFIX}_NOT_BUILT]==])
    return()
endif()
if(NOT EXISTS [==[${list_file}]==] OR [==[$<TARGET_FILE:${target}>]==] IS_NEWER_THAN [==[${list_file}]==]
   OR [==[${TOLMAR_SUITES_SCRIPT}]==] IS_NEWER_THAN [==[${list_file}]==]
   OR [==[${base}_include.cmake]==] IS_NEWER_THAN [==[${list_file}]==])
    set(TOLMAR_SUITES_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
    set(TOLMAR_SUITES_FILE [==[${list_file}]==])
    set(TOLMAR_SUITES_PREFIX [==[${target}:]==])
    set(TOLMAR_SUITES_SUFFIX [==[${ARG_SUFFIX}]==])
    set(TOLMAR_SUITES_WORKING_DIR [==[${PROJECT_SOURCE_DIR}]==])
    set(TOLMAR_SUITES_LABEL [==[${label}]==])
    set(TOLMAR_SUITES_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
    set(TOLMAR_SUITES_SLOW [==[$<TARGET_PROPERTY:${target},TOLMAR_SLOW_SUITES>]==])
    include([==[${TOLMAR_SUITES_SCRIPT}]==])
endif()
include([==[${list_file}]==] OPTIONAL)
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# tolmar_slow_suites(<target> <regex> ...): the suites of <target> whose
# names match a regex also carry the label slow, which a quick local run can
# leave out (ctest -LE slow).
function(tolmar_slow_suites target)
    if(TARGET ${target})
        set_property(TARGET ${target} APPEND PROPERTY TOLMAR_SLOW_SUITES ${ARGN})
    endif()
endfunction()

# tolmar_add_test(<name> LABEL unit|integration|golden [SOURCES ...]
#                  [GLOB_DIRS dir ... PATTERN glob] [LIBS ...] [HEADERS pch]
#                  [ONE_RASTER_THREAD])
# One GoogleTest executable; every test in it carries the label. An executable
# whose glob finds nothing is simply not made.
function(tolmar_add_test name)
    if(NOT TOLMAR_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "ONE_RASTER_THREAD" "LABEL;PATTERN;HEADERS" "SOURCES;GLOB_DIRS;EXCLUDE_DIRS;LIBS"
        ${ARGN})
    _tolmar_collect(found GLOB_DIRS ${ARG_GLOB_DIRS} PATTERNS ${ARG_PATTERN} EXCLUDE_DIRS ${ARG_EXCLUDE_DIRS})
    set(sources ${ARG_SOURCES} ${found})
    if(NOT sources)
        return()
    endif()
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    add_executable(${name} ${sources})
    _tolmar_own_target_flags(${name} ${TOLMAR_UNITY_TESTS})
    tolmar_test_code_flags(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} tolmar_test_support GTest::gmock)
    if(NOT ARG_HEADERS)
        set(ARG_HEADERS tolmar_test_headers)
    endif()
    target_precompile_headers(${name} REUSE_FROM ${ARG_HEADERS})
    _tolmar_add_suites(${name} ${ARG_LABEL})
    # Golden frames are drawn by the software device's band threads (one per
    # core by default); the device's own frames are drawn again by one thread,
    # which must give the same bytes. Its random-draw test covers that
    # equivalence for the paths every other frame takes.
    if(ARG_ONE_RASTER_THREAD)
        _tolmar_add_suites(${name} ${ARG_LABEL} SUFFIX .one_raster_thread ENVIRONMENT TOLMAR_RASTER_THREADS=1)
    endif()
endfunction()

# tolmar_add_test_group(<prefix> DIRS dir ... [EXCLUDE_DIRS dir ...] LIBS ...
#                       [ONE_RASTER_THREAD]):
# the unit, integration and golden executables of one library, found by file
# suffix: *_test.cpp (unit), *_integration.cpp (integration), *_golden.cpp
# (golden); ONE_RASTER_THREAD runs the golden suites once more on one raster
# thread.
function(tolmar_add_test_group prefix)
    cmake_parse_arguments(ARG "ONE_RASTER_THREAD" "HEADERS" "DIRS;EXCLUDE_DIRS;LIBS" ${ARGN})
    set(one_thread)
    if(ARG_ONE_RASTER_THREAD)
        set(one_thread ONE_RASTER_THREAD)
    endif()
    set(common EXCLUDE_DIRS ${ARG_EXCLUDE_DIRS} LIBS ${ARG_LIBS} HEADERS ${ARG_HEADERS})
    tolmar_add_test(${prefix}_tests LABEL unit GLOB_DIRS ${ARG_DIRS} PATTERN *_test.cpp ${common})
    tolmar_add_test(${prefix}_integration_tests LABEL integration
        GLOB_DIRS ${ARG_DIRS} PATTERN *_integration.cpp ${common})
    tolmar_add_test(${prefix}_golden_tests LABEL golden GLOB_DIRS ${ARG_DIRS} PATTERN *_golden.cpp ${common}
        ${one_thread})
endfunction()

# vantor_add_game_group(<library> [DEPS ...] [PRIVATE_DEPS ...] [EXCLUDE file ...]
#                       [ENGINE_FIXTURES]):
# the game group in the calling folder under sources/: a library of its .cpp
# files (nested groups excluded, and the EXCLUDE files, given as full paths,
# which a higher group builds) and its test executables from the mirrored
# folder under tests/, each linking the group's library and test support for
# the game (see vantor_add_game_tests for ENGINE_FIXTURES).
function(vantor_add_game_group name)
    cmake_parse_arguments(ARG "ENGINE_FIXTURES" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
    tolmar_add_library(${name} GLOB_DIRS ${CMAKE_CURRENT_SOURCE_DIR} EXCLUDE ${ARG_EXCLUDE}
        PUBLIC_LIBS ${ARG_DEPS} PRIVATE_LIBS ${ARG_PRIVATE_DEPS})
    set(fixtures)
    if(ARG_ENGINE_FIXTURES)
        set(fixtures ENGINE_FIXTURES)
    endif()
    vantor_add_game_tests(${name} LIBS ${name} ${fixtures})
endfunction()

# vantor_add_game_tests(<prefix> LIBS ... [ENGINE_FIXTURES]): the test
# executables of the game group in the calling folder, from its mirror under
# tests/ (the mirrors of nested groups excluded). With ENGINE_FIXTURES they
# use the engine's fixtures alone, not the context's, the profile's or the
# battle's, and build without the rest of the game (as the ThreadSanitizer
# tree does).
function(vantor_add_game_tests prefix)
    cmake_parse_arguments(ARG "ENGINE_FIXTURES" "" "LIBS" ${ARGN})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(test_dir ${PROJECT_SOURCE_DIR}/tests/${relative})
    if(NOT EXISTS ${test_dir})
        return()
    endif()
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    set(nested_tests)
    foreach(list_file IN LISTS nested)
        get_filename_component(sub ${list_file} DIRECTORY)
        file(RELATIVE_PATH sub ${PROJECT_SOURCE_DIR} ${sub})
        list(APPEND nested_tests ${PROJECT_SOURCE_DIR}/tests/${sub})
    endforeach()
    if(ARG_ENGINE_FIXTURES)
        set(support HEADERS tolmar_test_headers)
    else()
        set(support tolmar_test_support_game HEADERS vantor_test_headers)
    endif()
    tolmar_add_test_group(${prefix} DIRS ${test_dir} EXCLUDE_DIRS ${nested_tests} LIBS ${ARG_LIBS} ${support})
endfunction()

# tolmar_add_bench(<name> SOURCES ... [LIBS ...] [HEADERS pch] [SMOKE_ARGS ...]):
# built by CI; with the tests on, each runs once as a smoke test (label bench),
# so a benchmark that crashes or leaks fails CI; that run names each benchmark
# before it starts it. SMOKE_ARGS narrow that run (e.g. a filter to the
# smallest sizes). Its figures never gate anything; its context lines name the
# compiler and the kind of build that made it.
function(tolmar_add_bench name)
    cmake_parse_arguments(ARG "" "HEADERS" "SOURCES;LIBS;SMOKE_ARGS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/bench/support/build_context.cpp
        ${PROJECT_SOURCE_DIR}/bench/support/bench_main.cpp)
    _tolmar_own_target_flags(${name} ${TOLMAR_UNITY_TESTS})
    target_compile_options(${name} PRIVATE ${TOLMAR_DRIVER_CODE_FLAGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(ARG_HEADERS)
        target_precompile_headers(${name} REUSE_FROM ${ARG_HEADERS})
    endif()
    if(TOLMAR_TESTS)
        add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0 ${ARG_SMOKE_ARGS}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(${name}_smoke PROPERTIES LABELS bench ENVIRONMENT TOLMAR_BENCH_SMOKE=1)
    endif()
endfunction()
