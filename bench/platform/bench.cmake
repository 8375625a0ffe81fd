torvane_bench(engine_bench SOURCES engine_bench.cpp LIBS torvane_content)
