// Demonstration behaviour of the audio package: 0.2 s after its first frame it has its music component play
// the zone that component remembers.
#pragma once

#include "frame/audio/Music_AudioEvent.h"
#include "platform/routine.h"

class Music_AutoPlay : public Component {
public:
    Ref<Music_AudioEvent> musicEvent;

protected:
    void Start() override;

private:
    Routine PlayLater();
};
