torvane_bench(frontend_garage_bench SOURCES garage_bench.cpp ../../tests/harness/AllocationCounter.cpp LIBS torvane_content)
torvane_bench(frontend_bench SOURCES garage_preinit_bench.cpp LIBS torvane_content)
# Needs a display: run it as tests/harness/with_display.sh build/release/bench/frontend_thumbnail_gl_bench
torvane_bench(frontend_thumbnail_gl_bench SOURCES thumbnail_gl_bench.cpp LIBS torvane_game PkgConfig::SDL2 PkgConfig::EPOXY DISPLAY)
