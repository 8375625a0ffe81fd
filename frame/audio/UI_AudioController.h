// Interface sounds of screens, popups, toasts and HUDs.
#pragma once

#include <vector>

#include "frame/audio/AudioClipTables.h"
#include "frame/audio/ZAVAudioController.h"

class UI_AudioController : public ZAVAudioController {
public:
    std::vector<UI_SOUND> soundsArray;

    // The first entry of the type: looping on an idle source, or once over the first source.
    void PlayUISoundEffect(UI_SOUND_TYPE UISound, bool loop);
    // Stops every source whose clip is that of the last entry of the type, whichever id played it.
    void StopUISoundEffect(UI_SOUND_TYPE UISound);
};
