list(APPEND TORVANE_SOURCES
    encoding/encoding.cpp
)
