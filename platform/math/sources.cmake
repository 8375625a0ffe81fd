list(APPEND TORVANE_SOURCES
    math/fixed_text.cpp
    math/geometry.cpp
    math/matrix.cpp
    math/noise.cpp
    math/quaternion.cpp
    math/scalar.cpp
    math/vectors.cpp
)
