// The entry point of a tutorial mission: a trigger volume that, when the player's car enters it, fills the
// driving HUD's mission entry panel with its mission, hides the HUD's dashboard and slides the panel in; when the
// car leaves, the panel goes after `hideDelaySeconds` and the dashboard comes back; when the entry point is
// disabled the panel goes at once.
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
