# The standard library is about seven lines in eight of a game source after preprocessing, though parsing it is a
# small share of a compile (most goes to our own templates): precompiling it saves a few percent a file, up to a
# tenth on test files with the test framework. Each of the game's libraries precompiles it once, and one more
# header with the test framework serves every test program, compiled once and reused by all of them. A target
# that cannot use a header (other flags) parses the same headers as text, so the build stays correct.
set(TORVANE_STD_PCH
    <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
    <filesystem> <functional> <limits> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string>
    <string_view> <unordered_map> <utility> <vector>)

# Gives one of the game's libraries the standard-library header (each compiles its own: a shared library's build
# defines a symbol of its own name, which a header compiled for another library would lack).
function(torvane_library_pch target)
    if(TORVANE_PCH)
        target_precompile_headers(${target} PRIVATE ${TORVANE_STD_PCH})
    endif()
endfunction()

# Gives a test program the header with the standard library and the test framework.
function(torvane_program_pch target)
    if(NOT TORVANE_PCH)
        return()
    endif()
    if(NOT TARGET torvane_program_pch_owner)
        add_library(torvane_program_pch_owner OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch_owner.cpp")
        target_link_libraries(torvane_program_pch_owner PRIVATE GTest::gtest GTest::gmock)
        target_precompile_headers(torvane_program_pch_owner PRIVATE ${TORVANE_STD_PCH} <gtest/gtest.h> <gmock/gmock.h>)
        target_compile_options(torvane_program_pch_owner PRIVATE ${TORVANE_TEST_OPTIMISATION})
        torvane_warnings(torvane_program_pch_owner)
    endif()
    target_precompile_headers(${target} REUSE_FROM torvane_program_pch_owner)
endfunction()
