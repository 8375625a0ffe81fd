list(APPEND TORVANE_SOURCES
    links/links.cpp
)
