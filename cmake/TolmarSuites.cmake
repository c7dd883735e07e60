# Run by ctest (not by the configure): lists the suites of one GoogleTest
# program and registers them as tests that run their cases in one process, in
# shuffled order, so hidden order dependence shows up. Unit suites mostly take
# less than the process start (sanitizers, static set-up, the leak check at
# exit), so up to eight of them share one process, named after all of them;
# integration and golden suites keep a process each. A failure still names its
# case in the program's output.
# Inputs: TOLMAR_SUITES_EXECUTABLE, TOLMAR_SUITES_FILE (the list it writes),
# TOLMAR_SUITES_PREFIX, TOLMAR_SUITES_SUFFIX, TOLMAR_SUITES_WORKING_DIR,
# TOLMAR_SUITES_LABEL, TOLMAR_SUITES_ENVIRONMENT, TOLMAR_SUITES_SLOW (regexes
# of the suites that also carry the label slow).

execute_process(COMMAND "${TOLMAR_SUITES_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TOLMAR_SUITES_WORKING_DIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 120)
# A program that cannot list its tests (it aborts at start, say) is one failing
# test named after it, which lists again and shows why; the other programs
# still run. Nothing is kept, so the next ctest lists it afresh.
if(NOT result EQUAL 0)
    file(REMOVE "${TOLMAR_SUITES_FILE}")
    get_filename_component(program "${TOLMAR_SUITES_EXECUTABLE}" NAME)
    set(name "${program}${TOLMAR_SUITES_SUFFIX}")
    add_test("${name}" "${TOLMAR_SUITES_EXECUTABLE}" --gtest_list_tests)
    set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${TOLMAR_SUITES_WORKING_DIR}"
        LABELS "${TOLMAR_SUITES_LABEL}")
    if(TOLMAR_SUITES_ENVIRONMENT)
        set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${TOLMAR_SUITES_ENVIRONMENT}")
    endif()
    return()
endif()

set(suites "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends its name with a dot;
    # typed and parameterised suites add a comment after it.
    if(NOT line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_")
        list(APPEND suites "${suite}")
    endif()
endforeach()

set(per_process 1)
if(TOLMAR_SUITES_LABEL STREQUAL "unit")
    set(per_process 8)
endif()

set(content "")
list(LENGTH suites count)
set(first 0)
while(first LESS count)
    math(EXPR last "${first} + ${per_process} - 1")
    if(NOT last LESS count)
        math(EXPR last "${count} - 1")
    endif()
    set(names "")
    set(filter "")
    set(slow_group FALSE)
    foreach(index RANGE ${first} ${last})
        list(GET suites ${index} suite)
        list(APPEND names "${suite}")
        list(APPEND filter "${suite}.*")
        foreach(slow IN LISTS TOLMAR_SUITES_SLOW)
            if(suite MATCHES "${slow}")
                set(slow_group TRUE)
            endif()
        endforeach()
    endforeach()
    set(labels "${TOLMAR_SUITES_LABEL}")
    if(slow_group)
        list(APPEND labels slow)
    endif()
    list(JOIN names "+" names)
    list(JOIN filter ":" filter)
    set(name "${TOLMAR_SUITES_PREFIX}${names}${TOLMAR_SUITES_SUFFIX}")
    string(APPEND content
        "add_test([==[${name}]==] [==[${TOLMAR_SUITES_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==] --gtest_shuffle)\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TOLMAR_SUITES_WORKING_DIR}]==]"
        " LABELS [==[${labels}]==]")
    if(TOLMAR_SUITES_ENVIRONMENT)
        string(APPEND content " ENVIRONMENT [==[${TOLMAR_SUITES_ENVIRONMENT}]==]")
    endif()
    string(APPEND content ")\n")
    math(EXPR first "${last} + 1")
endwhile()
file(WRITE "${TOLMAR_SUITES_FILE}" "${content}")
