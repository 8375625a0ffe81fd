torvane_test(vehicle_input_tests
    SOURCES
        CarInput_test.cpp
        Dashboards_test.cpp
        Gamepad_test.cpp
        TestDrive_test.cpp
        TestPad_test.cpp
        DrivingControls_test.cpp
    LIBS torvane_content)
torvane_test(vehicle_developer_tools_tests
    SOURCES
        DeveloperTools_test.cpp
    LIBS torvane_content)
# The same checks once more against the developer flavour.
torvane_test(vehicle_developer_tools_developer_flavour_tests DEVELOPER_FLAVOUR
    SOURCES
        DeveloperTools_test.cpp
    LIBS torvane_content)
target_compile_definitions(vehicle_developer_tools_developer_flavour_tests PRIVATE EXPECT_DEVELOPER_FLAVOUR=1)
