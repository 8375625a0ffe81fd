list(APPEND TORVANE_SOURCES
    CarBundle.cpp
    CarConfig.cpp
    DailyRewardInfo.cpp
    Requirement.cpp
)
