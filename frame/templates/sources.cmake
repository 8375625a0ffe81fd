list(APPEND TORVANE_SOURCES
    templates/CarPrefabLibrary.cpp
    templates/PrefabLibraryManager.cpp
    templates/PoolManagerLibrary.cpp
)
