torvane_bench(traffic_bench SOURCES traffic_bench.cpp LIBS torvane_content)
