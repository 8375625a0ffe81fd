// A two-face toggle: the on image or the off image shows.
#pragma once

#include "platform/component.h"
#include "platform/ui_graphics.h"

class CustomToggle : public Component {
public:
    void Initialize();
    void ToggleOn();
    void ToggleOff();
    void Toggle();

    Ref<Image> image_On, image_Off;
    bool isActive = true;

protected:
    void Start() override { Initialize(); }
};
