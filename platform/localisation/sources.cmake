list(APPEND TORVANE_SOURCES
    localisation/localisation_package.cpp
)
