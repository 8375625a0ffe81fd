// Lets scene objects, animation and button events drive the ambience without code of their own.
#pragma once

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"

class Ambient_AudioEvent : public Component {
public:
    AMBIENT_ZONE ambient = AMBIENT_ZONE::none;

    void PlayAmbient();
    void PauseUnpauseAmbient(bool pause);
    void PauseAmbient() { PauseUnpauseAmbient(true); }
    void UnPauseAmbient() { PauseUnpauseAmbient(false); }
    void StopAmbient();
};
