torvane_test(vehicle_car_tests
    SOURCES
        CarStatus_test.cpp
    LIBS torvane_content)
