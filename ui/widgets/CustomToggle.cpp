/*
 * Keeps a flag and two images in step: the images change only when both are set, the flag
 * regardless. Initialize applies the flag's starting value to the images.
 */
#include "ui/widgets/CustomToggle.h"

void CustomToggle::Initialize()
{
    if (isActive) {
        ToggleOn();
        return;
    }
    ToggleOff();
}

void CustomToggle::ToggleOn()
{
    if (image_On && image_Off) {
        image_Off->SetEnabled(false);
        image_On->SetEnabled(true);
    }
    isActive = true;
}

void CustomToggle::ToggleOff()
{
    if (image_On && image_Off) {
        image_On->SetEnabled(false);
        image_Off->SetEnabled(true);
    }
    isActive = false;
}

void CustomToggle::Toggle()
{
    if (isActive) {
        ToggleOff();
        return;
    }
    ToggleOn();
}
