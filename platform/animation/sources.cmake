list(APPEND TORVANE_SOURCES
    animation/animator.cpp
)
