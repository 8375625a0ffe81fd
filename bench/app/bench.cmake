torvane_bench(headless_drive_bench SOURCES headless_drive_bench.cpp SHORTEST "seconds:15/")
target_compile_definitions(headless_drive_bench PRIVATE TORVANE_GAME_EXECUTABLE="$<TARGET_FILE:torvane>")
add_dependencies(headless_drive_bench torvane)
