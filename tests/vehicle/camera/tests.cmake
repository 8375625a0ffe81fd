torvane_test(vehicle_camera_tests
    SOURCES
        CameraEffects_test.cpp
        VehicleCamera_test.cpp
    LIBS torvane_content)
