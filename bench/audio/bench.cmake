torvane_bench(audio_bench SOURCES audio_bench.cpp LIBS torvane_content)
