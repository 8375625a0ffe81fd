list(APPEND TORVANE_SOURCES
    files/files.cpp
    files/file_stream.cpp
    files/keep_aside.cpp
)
