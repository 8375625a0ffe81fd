// The entry point of a tutorial mission: a trigger volume that, when the player's car enters it, fills the
// driving HUD's mission entry panel with its mission and slides it in; when the car leaves, the panel goes after
// `hideDelaySeconds`, and at once when the entry point is disabled.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

class Collider;
class UIMissionToast;

class MissionEntryPointTrigger : public Component {
public:
    int missionIndex = -1;
    float hideDelaySeconds = 1.0f;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    UIMissionToast* Toast();
    Routine HideLater();

    Ref<UIMissionToast> toast;
    RoutineHandle pendingHide;
};
