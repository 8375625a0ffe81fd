list(APPEND TORVANE_SOURCES
    prefs/prefs.cpp
    prefs/protected_prefs.cpp
)
