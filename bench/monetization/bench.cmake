torvane_bench(store_bench SOURCES store_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content)
