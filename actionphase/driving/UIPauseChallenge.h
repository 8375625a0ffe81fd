// The pause screen during a challenge: the same progress as UIPause, saved when it opens, and the ways out
// behind a double-tap guard (an action while user input is already off is dropped; otherwise input goes off and
// the action runs, and the scene load that follows brings input back).
#pragma once

#include "actionphase/driving/PauseDistanceReward.h"
#include "actionphase/driving/PauseRateUsButton.h"
#include "actionphase/driving/PauseScreenInfo.h"
#include "ui/navigation/NavScreen.h"

class CarInfo;
class UIGarageRequirements;
class UIToUnlockRequirement;

class UIPauseChallenge : public NavScreen {
public:
    static constexpr const char* kGarageAccess = "pause";
    static constexpr const char* kToastGarageAccess = "action_phase_toast";

    void GoToGame();
    void GoToMainmenu();
    void GoToActionPhase();
    void ResetChallenge();
    void ShowWarning();
    void ViewCarInGarage();
    void UpdateRequirements();
    // The popup first, marked as a video reward, then the claim; only while the reward is ready.
    void ClaimDistanceReward();

    PauseScreenInfo info;
    PauseDistanceReward distanceReward;
    PauseRateUsButton rateUsButton;
    Ref<UIGarageRequirements> uiGarageRequirements;   // the next car's first requirement rows
    Ref<UIToUnlockRequirement> distanceRequirement;   // how far is left to drive for the next car
    Ref<GameObject> rightPanel;
    CarInfo* carToUnlock = nullptr;

    void ConfigureTopBars() override;
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;

private:
    static bool IsUserTryingMultipleClick();
};
