list(APPEND TORVANE_SOURCES
    timeline/camera_brain.cpp
    timeline/playable_director.cpp
    timeline/timeline_system.cpp
    timeline/virtual_camera.cpp
)
