torvane_test(vehicle_physics_tests
    SOURCES
        Driving_test.cpp
        TireEffects_test.cpp
        TireEffectsDrawing_test.cpp
        TireMarksRenderer_test.cpp
        VehicleController_test.cpp
        Tuning_test.cpp
        ZAV_VehicleControllerCustom_test.cpp
    LIBS torvane_content)
