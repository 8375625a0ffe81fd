// A finger sliding onto the button presses it: entering the object is passed on to the button as a press.
#pragma once

#include "platform/component.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

class ButtonPressAddon : public Component, public IPointerEnterHandler {
public:
    void OnPointerEnter(PointerEventData& eventData) override
    {
        if (button) button->OnPointerDown(eventData);
    }

    Ref<Button> button;

protected:
    void Awake() override { button = GetComponent<Button>(); }
};
