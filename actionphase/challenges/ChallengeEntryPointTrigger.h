// The entry point of an open-world challenge: a trigger volume that, when the player's car enters it, fills the
// driving HUD's challenge entry panel with its challenge, hides the HUD's dashboard and slides the panel in; when
// the car leaves, the panel goes after `hideDelaySeconds` and the dashboard comes back; when the entry point is
// disabled the panel goes at once.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"
#include "playerdata/ChallengeID.h"

class Collider;
class UIChallengeToast;

class ChallengeEntryPointTrigger : public Component {
public:
    ChallengeID challengeID = ChallengeID::none;
    float hideDelaySeconds = 1.0f;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    UIChallengeToast* Toast();
    Routine HideLater();

    Ref<UIChallengeToast> toast;
    RoutineHandle pendingHide;
};
