torvane_bench(customization_bench SOURCES customization_bench.cpp LIBS torvane_content)
torvane_bench(workshop_bench SOURCES workshop_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content)
