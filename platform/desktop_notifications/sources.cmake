list(APPEND TORVANE_SOURCES
    desktop_notifications/desktop_notifications.cpp
    desktop_notifications/session_bus_notification_sink.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::LIBNOTIFY)
# glib's macros (MIN, MAX, TRUE, ...) stay out of the other sources of a unity batch.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/desktop_notifications/session_bus_notification_sink.cpp"
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
