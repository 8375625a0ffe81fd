list(APPEND TORVANE_SOURCES
    engine/component.cpp
    engine/device_choice.cpp
    engine/engine.cpp
    engine/exception_text.cpp
    engine/game_object.cpp
    engine/layers.cpp
    engine/log.cpp
    engine/main_thread.cpp
    engine/object.cpp
    engine/routine_scheduler.cpp
    engine/run_wide_state.cpp
    engine/scene_manager.cpp
    engine/templates.cpp
    engine/transform.cpp
    engine/type_name.cpp
)
