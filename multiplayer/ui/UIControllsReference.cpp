/*
 * Finds the control once at start and binds five buttons to it. Wire receives each button's
 * methods as member pointers and turns them into pointer listeners, so the buttons differ only in
 * the arguments passed here.
 */
#include "multiplayer/ui/UIControllsReference.h"

#include "multiplayer/car/BasicControl.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_graphics.h"

void UIControllsReference::Start()
{
    // Nothing here searches again, so a control created after this point is not picked up by
    // itself.
    basicControl = engine().FindObjectOfType<BasicControl>();
    Wire(throtleButton.get(), throtleImage.get(), &BasicControl::ThrotlePressed_Touch, &BasicControl::ThrotlePressed,
         &BasicControl::ThrotleReleased);
    Wire(brakeButton.get(), brakeImage.get(), &BasicControl::BrakePressed_Touch, &BasicControl::BrakePressed,
         &BasicControl::BrakeReleased);
    Wire(handBrakeButton.get(), handBrakeImage.get(), &BasicControl::HandBrakePressed_Touch,
         &BasicControl::HandBrakePressed, &BasicControl::HandBrakeReleased);
    Wire(leftButton.get(), leftImage.get(), &BasicControl::Steer_LeftPressed_Touch, &BasicControl::Steer_LeftPressed,
         &BasicControl::Steer_LeftReleased);
    Wire(rightButton.get(), rightImage.get(), &BasicControl::Steer_RightPressed_Touch,
         &BasicControl::Steer_RightPressed, &BasicControl::Steer_RightReleased);
}

// The control is read at each event, so a control that goes leaves the buttons inert.
void UIControllsReference::Wire(EventTrigger* trigger, Image* image, ControlCall touchPress, ControlCall press,
                                ControlCall release)
{
    if (!trigger || !image) return;
    // The listeners live in the trigger, which may outlast this component or the image, so they
    // hold Refs that can be tested instead of raw pointers.
    const Ref<UIControllsReference> self(*this);
    const Ref<Image> target(*image);
    // A factory: given a control method, it returns the listener that calls it.
    const auto call = [self, target](ControlCall method) {
        return [self, target, method](PointerEventData&) {
            BasicControl* control = self ? self->basicControl.get() : nullptr;
            if (control) (control->*method)(target.get());
        };
    };
    // This drops listeners of other owners too, so extra ones have to be added after Start.
    trigger->pointerEnter.Clear();
    trigger->pointerExit.Clear();
    trigger->pointerDown.Clear();
    trigger->pointerUp.Clear();
    trigger->pointerEnter.Add(EventKey::Explicit(this, 1), call(touchPress));
    // Exit and up both release, so one touch may release twice; the control's release methods have
    // to bear a repeated call.
    trigger->pointerExit.Add(EventKey::Explicit(this, 2), call(release));
    trigger->pointerDown.Add(EventKey::Explicit(this, 3), call(press));
    trigger->pointerUp.Add(EventKey::Explicit(this, 4), call(release));
}
