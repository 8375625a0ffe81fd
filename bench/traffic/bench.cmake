torvane_bench(traffic_bench SOURCES traffic_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content SHORTEST "fleet:50(/|$)")
