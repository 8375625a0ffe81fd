// A sound of the player's car played by a scene object or an animation event.
#pragma once

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"

class PlayerFX_AudioEvent : public Component {
public:
    PLAYER_SOUND_TYPE gameplayFXSoundType = PLAYER_SOUND_TYPE::none;

    void ReproducePlayerFXSoundEffect();
};
