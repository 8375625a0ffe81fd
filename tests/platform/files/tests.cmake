torvane_test(platform_files_tests SOURCES files_test.cpp file_stream_test.cpp LIBS torvane_platform)
# Its own executable: the allocation probe replaces the global operator new.
torvane_test(platform_files_hostile_tests SOURCES files_hostile_test.cpp ../support/allocation_probe.cpp
    LIBS torvane_platform)
