// The entry point of an open-world challenge: a trigger volume with a billboard above it. When the player's car
// enters, it fills the driving HUD's challenge entry panel, hides the HUD's dashboard and slides the panel in;
// when the car leaves, the panel goes after `waitToHideToast` seconds and the dashboard comes back; when the
// entry point is disabled the panel goes at once. An entry point whose challenge has no definition stays hidden.
#pragma once

#include "frame/Scenes.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/ChallengeID.h"

class Collider;
class UIChallengeToast;

class ChallengeEntryPointTrigger : public Component {
public:
    static constexpr const char* kBillboardResource = "P_Challenge_Entrypoint_01_Render";

    // The entry point the car is in; null when it left or the entry point was disabled.
    static inline Event<ChallengeEntryPointTrigger*> InsideChallengeEntryPoint;
    static void ResetForNewRun() { InsideChallengeEntryPoint.Clear(); }
    TORVANE_RUN_WIDE_STATE(ChallengeEntryPointTrigger);

    void ShowToast();
    void HideToast();

    ChallengeID challenge = ChallengeID::none;
    Scenes mapSector = Scenes::None;
    float waitToHideToast = 1.0f;
    Event<> OnInsideEntryPoint;
    Event<> OnOutsideEntryPoint;
    int playerLayer = 13;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    UIChallengeToast* Toast();
    Routine HideLater();
    bool HasDefinition() const;

    Ref<UIChallengeToast> challengePopup;
    RoutineHandle hidingCoroutine;
};
