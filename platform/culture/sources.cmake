list(APPEND TORVANE_SOURCES
    culture/culture_info.cpp
    culture/number_format.cpp
    culture/composite_format.cpp
    culture/char_class.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::ICU)
