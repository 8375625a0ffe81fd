// Demonstration behaviour of the audio package: at its first frame the music component of its object plays
// zone Gameplay and the ambience component of its object plays its zone.
#pragma once

#include "frame/audio/Ambient_AudioEvent.h"
#include "frame/audio/Music_AudioEvent.h"

class SceneBehaviourDemo : public Component {
public:
    Ref<Music_AudioEvent> music;
    Ref<Ambient_AudioEvent> ambient;

protected:
    void Start() override;
};
