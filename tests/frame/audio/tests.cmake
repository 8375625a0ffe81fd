# The audio as content sets it up, on a device that records the clips it starts.
torvane_test(frame_audio_tests
    SOURCES
        ClipSet_test.cpp
        Controllers_test.cpp
        ManagerAudio_test.cpp
    LIBS torvane_content)
