torvane_test(platform_math_tests SOURCES
    geometry_test.cpp
    matrix_test.cpp
    quaternion_test.cpp
    scalar_test.cpp
    vectors_test.cpp
    LIBS torvane_platform
)
