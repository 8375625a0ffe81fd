list(APPEND TORVANE_SOURCES
    audio/audio_clip.cpp
    audio/audio_clip_files.cpp
    audio/audio_mixer.cpp
    audio/audio_source.cpp
    audio/audio_system.cpp
    audio/audio_tweens.cpp
    audio/mixing_backend.cpp
    audio/null_backend.cpp
    audio/sdl_backend.cpp
    audio/voice_renderer.cpp
    audio/wav_capture_backend.cpp
    audio/wav_format.cpp
)
list(APPEND TORVANE_PLATFORM_LIBS PkgConfig::SDL2)
