// Wires the online HUD's on-screen pedals and steering buttons to the scene's BasicControl. Each button's trigger
// loses the entries it had and gets four: a finger entering presses (so a finger sliding onto the button presses
// it; the mouse does not), leaving releases, down presses, up releases. Every call hands over the button's image,
// which the control tints pressed or released. A pair without its trigger or its image is left alone.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class BasicControl;
class EventTrigger;
class Image;

class UIControllsReference : public Component {
public:
    Ref<BasicControl> basicControl;
    Ref<EventTrigger> throtleButton;
    Ref<Image> throtleImage;
    Ref<EventTrigger> brakeButton;
    Ref<Image> brakeImage;
    Ref<EventTrigger> handBrakeButton;
    Ref<Image> handBrakeImage;
    Ref<EventTrigger> leftButton;
    Ref<Image> leftImage;
    Ref<EventTrigger> rightButton;
    Ref<Image> rightImage;

protected:
    void Start() override;

private:
    using ControlCall = void (BasicControl::*)(Image*);
    void Wire(EventTrigger* trigger, Image* image, ControlCall touchPress, ControlCall press, ControlCall release);
};
