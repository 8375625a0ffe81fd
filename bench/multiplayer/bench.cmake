torvane_bench(server_load_bench SOURCES server_load_bench.cpp LIBS torvane_game PkgConfig::HTTPLIB
    SHORTEST "ServerLoad/players:20/seconds:2/")
target_compile_definitions(server_load_bench PRIVATE TORVANE_SERVER_BINARY="$<TARGET_FILE:torvane_server>")
add_dependencies(server_load_bench torvane_server)
torvane_bench(online_client_bench SOURCES online_client_bench.cpp LIBS torvane_content)
torvane_bench(online_hud_bench SOURCES online_hud_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content)
