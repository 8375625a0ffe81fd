// Sounds of the player's car that are no part of its engine sound.
#pragma once

#include <vector>

#include "frame/audio/AudioClipTables.h"
#include "frame/audio/ZAVAudioController.h"

class PlayerFX_AudioController : public ZAVAudioController {
public:
    std::vector<PLAYER_SOUND> soundsArray;

    void PlayPlayerSoundEffect(PLAYER_SOUND_TYPE PlayerSound);
};
