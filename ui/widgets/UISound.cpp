#include "ui/widgets/UISound.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"

namespace ZUNO::UI {

namespace {

UI_AudioController* Controller()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager ? manager->ui_AudioControllerManager.get() : nullptr;
}

}  // namespace

void PlayUISound(UI_SOUND_TYPE sound, bool loop)
{
    if (UI_AudioController* controller = Controller()) controller->PlayUISoundEffect(sound, loop);
}

void StopUISound(UI_SOUND_TYPE sound)
{
    if (UI_AudioController* controller = Controller()) controller->StopUISoundEffect(sound);
}

}  // namespace ZUNO::UI
