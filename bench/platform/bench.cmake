torvane_bench(engine_bench SOURCES engine_bench.cpp LIBS torvane_content)
torvane_bench(tween_bench SOURCES tween_bench.cpp LIBS torvane_platform)
torvane_bench(json_bench SOURCES json_bench.cpp LIBS torvane_platform)
