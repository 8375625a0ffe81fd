torvane_test(platform_math_tests SOURCES
    color_test.cpp
    curves_test.cpp
    easing_test.cpp
    geometry_test.cpp
    hash_test.cpp
    matrix_test.cpp
    quaternion_test.cpp
    random_test.cpp
    scalar_test.cpp
    vectors_test.cpp
    LIBS torvane_platform
)
