// Lets scene objects, animation and button events drive the music without code of their own.
#pragma once

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"

class Music_AudioEvent : public Component {
public:
    MUSIC_ZONE music = MUSIC_ZONE::none;

    // Remembers the zone and has the music controller play it.
    void PlayMusic(MUSIC_ZONE zone);
    // Has the music controller play the remembered zone.
    void ResumeMusic();
    void PauseUnpauseMusic(bool pause);
    void PauseMusic() { PauseUnpauseMusic(true); }
    void UnPauseMusic() { PauseUnpauseMusic(false); }
    void StopMusic();
};
