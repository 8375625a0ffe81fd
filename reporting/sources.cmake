list(APPEND TORVANE_SOURCES
    ChangeCarsInActionPhase.cpp
)
