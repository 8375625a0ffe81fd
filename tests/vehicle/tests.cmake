torvane_test(vehicle_tests
    SOURCES
        Driving_test.cpp
    LIBS torvane_content)
