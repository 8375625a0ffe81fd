#include "frame/audio/UI_AudioEvent.h"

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

void UI_AudioEvent::OnPointerDown(PointerEventData&)
{
    if (UI_AudioController* controller = Controller()) controller->PlayUISoundEffect(uiSoundType, false);
}

void UI_AudioEvent::StopAllUISoundEffects()
{
    if (UI_AudioController* controller = Controller()) controller->StopAllTracks();
}
