# The vehicle physics step against Bullet's own raycast vehicle; the reference case uses Bullet directly.
torvane_bench(vehicle_bench SOURCES vehicle_bench.cpp LIBS torvane_content PkgConfig::BULLET SHORTEST "/1/")
