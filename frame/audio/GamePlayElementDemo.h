// Demonstration behaviour of the audio package: while enabled, plays the gameplay sound of its object every
// 5 s, the first time 5 s after it was enabled.
#pragma once

#include "frame/audio/GameplayFX_AudioEvent.h"
#include "platform/routine.h"

class GamePlayElementDemo : public Component {
public:
    Ref<GameplayFX_AudioEvent> FX_AudioEvent;

protected:
    void OnEnable() override;

private:
    Routine PlayEveryFiveSeconds();
};
