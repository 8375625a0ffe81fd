torvane_test(platform_audio_tests
    SOURCES
        audio_mixer_test.cpp
        audio_source_test.cpp
        audio_tweens_test.cpp
    LIBS torvane_platform)
