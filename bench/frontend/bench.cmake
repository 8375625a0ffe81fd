torvane_bench(frontend_garage_bench SOURCES garage_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content)
