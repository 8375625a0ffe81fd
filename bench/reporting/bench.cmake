torvane_bench(reporting_bench SOURCES reporting_bench.cpp LIBS torvane_game)
