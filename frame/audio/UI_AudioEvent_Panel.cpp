#include "frame/audio/UI_AudioEvent_Panel.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"

namespace {
UI_AudioController* Controller()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager ? manager->ui_AudioControllerManager.get() : nullptr;
}
}  // namespace

void UI_AudioEvent_Panel::ReproduceUISoundEffect()
{
    if (UI_AudioController* controller = Controller()) controller->PlayUISoundEffect(uiSoundType, false);
}

void UI_AudioEvent_Panel::StopAllUISoundEffects()
{
    if (UI_AudioController* controller = Controller()) controller->StopAllTracks();
}
