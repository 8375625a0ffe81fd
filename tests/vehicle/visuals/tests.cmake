torvane_test(vehicle_visuals_tests
    SOURCES
        CarVisuals_test.cpp
        Lights_test.cpp
        VehicleDamage_test.cpp
    LIBS torvane_content)
