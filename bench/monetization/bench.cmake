torvane_bench(store_bench SOURCES store_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content)
torvane_bench(ads_bench SOURCES ads_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_game)
