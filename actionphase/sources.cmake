list(APPEND TORVANE_SOURCES
    ManagerChallengeData.cpp
)
