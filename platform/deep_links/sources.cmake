list(APPEND TORVANE_SOURCES
    deep_links/deep_link_socket.cpp
)
