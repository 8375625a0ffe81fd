// The sound of an interface element: played once when the element is pressed.
#pragma once

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"
#include "platform/ui_events.h"

class UI_AudioEvent : public Component, public IPointerDownHandler {
public:
    UI_SOUND_TYPE uiSoundType = UI_SOUND_TYPE::none;

    void OnPointerDown(PointerEventData& eventData) override;
    void StopAllUISoundEffects();
};
