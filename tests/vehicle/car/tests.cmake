torvane_test(vehicle_car_tests
    SOURCES
        CarObjects_test.cpp
        CarStatus_test.cpp
        Odometer_test.cpp
    LIBS torvane_content)
