// Interface sounds through the audio facade; nothing while the scene has no audio manager.
#pragma once

#include "frame/audio/SoundTypes.h"

namespace ZUNO::UI {

void PlayUISound(UI_SOUND_TYPE sound, bool loop = false);
void StopUISound(UI_SOUND_TYPE sound);

}  // namespace ZUNO::UI
