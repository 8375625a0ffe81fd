# Our code builds warning-free with these. Third-party headers come in as SYSTEM includes, so their warnings
# never show. No fast-math: the game relies on signed zero and on infinities.
# Disabled:
#   -Wno-missing-field-initializers: designated initializers leave members at their default member
#     initializers on purpose ({.position = p} for InstantiateParams); -Wextra would flag every such use.
#   -Wno-subobject-linkage (gcc, batched build): a batch includes its sources, so gcc takes a test fixture of
#     an anonymous namespace for one of a header and warns about every test that derives from it.
function(torvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
    if(TORVANE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()
