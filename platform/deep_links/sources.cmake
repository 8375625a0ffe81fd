list(APPEND TORVANE_SOURCES
    deep_links/deep_link_socket.cpp
)
list(APPEND TORVANE_SOURCES
    deep_links/url_handler_registration.cpp
)
