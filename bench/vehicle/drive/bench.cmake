torvane_bench(drive_bench SOURCES drive_bench.cpp LIBS torvane_content)
