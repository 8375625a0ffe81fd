# Fails when a *_test.cpp under tests/ is compiled into no test program, or into more than one program of the same
# build flavour (a file may run once in a release-flavour program and once more in a developer-flavour one).
# Run by ctest: cmake -DTESTS_DIR=<tests/> -DRELEASE_LISTED=<file> -DDEVELOPER_LISTED=<file> -P CheckTestFiles.cmake,
# each listed file holding the sources the programs of that flavour compile, one a line.
file(STRINGS "${RELEASE_LISTED}" release)
file(STRINGS "${DEVELOPER_LISTED}" developer)
file(GLOB_RECURSE present "${TESTS_DIR}/*_test.cpp")

function(count_in list file out)
    set(hits ${list})
    list(FILTER hits INCLUDE REGEX "^${file}$")
    list(LENGTH hits count)
    set(${out} ${count} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(file IN LISTS present)
    count_in("${release}" "${file}" in_release)
    count_in("${developer}" "${file}" in_developer)
    file(RELATIVE_PATH shown "${TESTS_DIR}" "${file}")
    if(in_release EQUAL 0 AND in_developer EQUAL 0)
        string(APPEND faults "  tests/${shown} is in no test program\n")
    endif()
    if(in_release GREATER 1)
        string(APPEND faults "  tests/${shown} is in ${in_release} test programs\n")
    endif()
    if(in_developer GREATER 1)
        string(APPEND faults "  tests/${shown} is in ${in_developer} developer-flavour test programs\n")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "Every test file belongs to exactly one test program:\n${faults}")
endif()
