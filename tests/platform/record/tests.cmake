torvane_test(platform_record_tests SOURCES record_test.cpp record_hostile_test.cpp ../support/allocation_probe.cpp
    LIBS torvane_platform)
