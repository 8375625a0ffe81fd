# Our code builds warning-free with these. Third-party headers come in as SYSTEM includes, so their warnings
# never show. No fast-math: the game relies on signed zero and on infinities.
# Disabled:
#   -Wno-missing-field-initializers: designated initializers leave members at their default member
#     initializers on purpose ({.position = p} for InstantiateParams); -Wextra would flag every such use.
function(torvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
endfunction()
