torvane_test(vehicle_visuals_tests
    SOURCES
        CarEffects_test.cpp
        CarVisuals_test.cpp
        Lights_test.cpp
        Shadows_test.cpp
        VehicleDamage_test.cpp
    LIBS torvane_content)
