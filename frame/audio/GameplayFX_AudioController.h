// Gameplay sound effects placed in the world (coins, props, waypoints, garage doors). It comes with the driving
// scene, from an asset pack; at its first frame it has the audio manager unmute the world channels.
#pragma once

#include <vector>

#include "frame/audio/AudioClipTables.h"
#include "frame/audio/ZAVAudioController.h"

class GameplayFX_AudioController : public ZAVAudioController {
public:
    std::vector<GameplayFX_SOUND> soundsArray;

    void PlayGameplayFXSoundEffect(GAMEPLAY_FX_SOUND_TYPE GameplayFXSound, Vector3 positionToPlay);
    // A random clip of the first entry of the type, or none.
    AudioClipPtr GetClipFXSoundEffect(GAMEPLAY_FX_SOUND_TYPE GameplayFXSound);

protected:
    void Start() override;

private:
    const GameplayFX_SOUND* Entry(GAMEPLAY_FX_SOUND_TYPE type) const;
};
