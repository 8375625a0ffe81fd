list(APPEND TORVANE_SOURCES
    templates/CarPrefabLibrary.cpp
    templates/IndirectReference.cpp
    templates/PackTemplates.cpp
    templates/WheelPrefabLibrary.cpp
    templates/PrefabLibraryManager.cpp
    templates/PoolManagerLibrary.cpp
)
