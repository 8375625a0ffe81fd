torvane_test(platform_audio_tests
    SOURCES
        audio_files_test.cpp
        audio_mixer_test.cpp
        audio_mixing_test.cpp
        audio_output_test.cpp
        audio_source_test.cpp
        audio_tweens_test.cpp
        ../support/allocation_probe.cpp
    LIBS torvane_platform)
