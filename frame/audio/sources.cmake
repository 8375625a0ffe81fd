# Sound: the audio manager, its facade, the channel controllers and the scene audio components (paths
# relative to frame/).
list(APPEND TORVANE_SOURCES
    audio/Ambient_AudioController.cpp
    audio/Ambient_AudioEvent.cpp
    audio/GamePlayElementDemo.cpp
    audio/GameplayFX_AudioController.cpp
    audio/GameplayFX_AudioEvent.cpp
    audio/ManagerAudio.cpp
    audio/Music_AudioController.cpp
    audio/Music_AudioEvent.cpp
    audio/Music_AutoPlay.cpp
    audio/PlayerFX_AudioController.cpp
    audio/PlayerFX_AudioEvent.cpp
    audio/SceneBehaviourDemo.cpp
    audio/UI_AudioController.cpp
    audio/UI_AudioEvent.cpp
    audio/UI_AudioEvent_Panel.cpp
    audio/ZAVAudioController.cpp
    audio/ZAVAudioProxy.cpp
)
