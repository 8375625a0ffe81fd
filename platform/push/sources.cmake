list(APPEND TORVANE_SOURCES
    push/local_push_inbox.cpp
    push/push_messaging.cpp
)
