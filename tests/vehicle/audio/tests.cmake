torvane_test(vehicle_audio_tests
    SOURCES
        ZAVVehicleAudio_test.cpp
    LIBS torvane_content)
