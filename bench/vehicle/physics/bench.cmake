# The vehicle physics step against Bullet's own raycast vehicle; the reference case uses Bullet directly.
if(NOT TARGET PkgConfig::BULLET)
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
endif()
torvane_bench(vehicle_bench SOURCES vehicle_bench.cpp LIBS torvane_content PkgConfig::BULLET)
