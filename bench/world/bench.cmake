torvane_bench(world_quality_bench SOURCES quality_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content)
torvane_bench(world_props_bench SOURCES world_props_bench.cpp LIBS torvane_content)
torvane_bench(world_profile_apply_bench SOURCES profile_apply_bench.cpp LIBS torvane_content)
