list(APPEND TORVANE_SOURCES
    audio/audio_clip.cpp
    audio/audio_mixer.cpp
    audio/audio_source.cpp
    audio/audio_system.cpp
    audio/audio_tweens.cpp
    audio/null_backend.cpp
    audio/sdl_backend.cpp
)
