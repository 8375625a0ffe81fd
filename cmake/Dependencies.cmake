# Every outside library comes from a Debian package (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
if(TORVANE_BENCH)
    find_package(benchmark REQUIRED)
endif()
