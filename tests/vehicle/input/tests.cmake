torvane_test(vehicle_input_tests
    SOURCES
        CarInput_test.cpp
        Dashboards_test.cpp
        Gamepad_test.cpp
        TestDrive_test.cpp
        TestPad_test.cpp
        DrivingControls_test.cpp
    LIBS torvane_content)
