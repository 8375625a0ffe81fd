// Relays the enter and exit of its object's trigger collider as events. Each time it becomes enabled it takes
// the collider out for one frame and puts it back, so colliders already inside are reported anew.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

class Collider;

class TriggerListener : public Component {
public:
    Event<Collider*> OnEnter;
    Event<Collider*> OnExit;

protected:
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override { OnEnter.Raise(&other); }
    void OnTriggerExit(Collider& other) override { OnExit.Raise(&other); }

private:
    Routine ReenableCollider(Ref<Collider> collider);
};
