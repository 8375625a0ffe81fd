// The sound of a panel, played by the panel's own events (shown, hidden).
#pragma once

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"

class UI_AudioEvent_Panel : public Component {
public:
    UI_SOUND_TYPE uiSoundType = UI_SOUND_TYPE::none;

    void ReproduceUISoundEffect();
    void StopAllUISoundEffects();
};
