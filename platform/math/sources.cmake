list(APPEND TORVANE_SOURCES
    math/animation_curve.cpp
    math/color.cpp
    math/easing.cpp
    math/fixed_text.cpp
    math/geometry.cpp
    math/gradient.cpp
    math/hash.cpp
    math/matrix.cpp
    math/noise.cpp
    math/quaternion.cpp
    math/random.cpp
    math/scalar.cpp
    math/sha256.cpp
    math/vectors.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::NETTLE)
