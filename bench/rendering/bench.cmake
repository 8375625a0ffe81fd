# Needs a display: run it as tests/harness/with_display.sh build/release/bench/gl_render_bench
torvane_bench(gl_render_bench SOURCES gl_render_bench.cpp LIBS torvane_platform PkgConfig::EPOXY DISPLAY)
