torvane_bench(city_bench SOURCES city_bench.cpp LIBS torvane_content)
