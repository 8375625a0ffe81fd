list(APPEND TORVANE_SOURCES
    Challenge.cpp
    ManagerChallengeData.cpp
)
