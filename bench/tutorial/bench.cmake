torvane_bench(tutorial_bench SOURCES guidance_bench.cpp LIBS torvane_game)
