torvane_bench(ui_bench SOURCES beacon_bench.cpp LIBS torvane_game)
