// A gameplay sound of a scene object (a prop, a coin, a door). Without a gameplay controller (outside the
// driving scene) it plays nothing.
#pragma once

#include "frame/audio/SoundTypes.h"
#include "platform/audio.h"
#include "platform/component.h"

class GameplayFX_AudioEvent : public Component {
public:
    GAMEPLAY_FX_SOUND_TYPE gameplayFXSoundType = GAMEPLAY_FX_SOUND_TYPE::None;
    Ref<AudioSource> optional3DAudioSource;   // plays the clip with its own settings when set

    void ReproduceGameplayFXSoundEffect();
};
