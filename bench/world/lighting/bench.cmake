torvane_bench(day_night_bench SOURCES day_night_bench.cpp LIBS torvane_game)
