list(APPEND TORVANE_SOURCES
    tween/engine_registry.cpp
    tween/material_shortcuts.cpp
    tween/sequence_builder.cpp
    tween/timeline.cpp
    tween/transform_shortcuts.cpp
    tween/ui_shortcuts.cpp
    tween/tween_engine.cpp
    tween/tween_controls.cpp
    tween/tween_handle.cpp
    tween/tween_values.cpp
)
