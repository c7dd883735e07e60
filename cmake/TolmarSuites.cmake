# Run by ctest (not by the configure): lists the suites of one GoogleTest
# program and registers each as one test that runs the suite's cases in one
# process, in shuffled order, so hidden order dependence shows up. A failure
# still names its case in the program's output.
# Inputs: TOLMAR_SUITES_EXECUTABLE, TOLMAR_SUITES_FILE (the list it writes),
# TOLMAR_SUITES_PREFIX, TOLMAR_SUITES_SUFFIX, TOLMAR_SUITES_WORKING_DIR,
# TOLMAR_SUITES_LABEL, TOLMAR_SUITES_ENVIRONMENT.

execute_process(COMMAND "${TOLMAR_SUITES_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TOLMAR_SUITES_WORKING_DIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOLMAR_SUITES_EXECUTABLE} could not list its tests (${result}):\n${listing}")
endif()

set(content "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends its name with a dot;
    # typed and parameterised suites add a comment after it.
    if(NOT line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
        continue()
    endif()
    set(name "${TOLMAR_SUITES_PREFIX}${suite}${TOLMAR_SUITES_SUFFIX}")
    string(APPEND content
        "add_test([==[${name}]==] [==[${TOLMAR_SUITES_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==] --gtest_shuffle)\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TOLMAR_SUITES_WORKING_DIR}]==]"
        " LABELS [==[${TOLMAR_SUITES_LABEL}]==]")
    if(TOLMAR_SUITES_ENVIRONMENT)
        string(APPEND content " ENVIRONMENT [==[${TOLMAR_SUITES_ENVIRONMENT}]==]")
    endif()
    string(APPEND content ")\n")
endforeach()
file(WRITE "${TOLMAR_SUITES_FILE}" "${content}")
