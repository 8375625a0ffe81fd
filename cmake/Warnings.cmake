# Our code builds warning-free with these. Third-party headers come in as SYSTEM includes, so their warnings
# never show. No fast-math: the game relies on signed zero and on infinities.
function(torvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()
