list(APPEND TORVANE_SOURCES
    ManagerFTUE.cpp
    TutorialMissions.cpp
)
