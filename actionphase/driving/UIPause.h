// The pause screen of free driving. Configuring it pauses the driving; it shows the player's progress (cars,
// challenges, distance, the distance reward and the next car that unlocks by distance) and offers the ways
// out: back to the game, the store, the garage, a look at the next car in the garage, the controls choice and
// "more games". The HUD resumes the driving when it shows again after this screen closes.
//
// Leaving for the garage or the next car runs only while user input is on and switches it off, so a second tap
// while the scene change starts is dropped. "Leave" reports a challenge as left only when a challenge is running
// (it is also reachable from a tutorial mission, where there is none).
#pragma once

#include "actionphase/driving/PauseDistanceReward.h"
#include "actionphase/driving/PauseRateUsButton.h"
#include "actionphase/driving/PauseScreenInfo.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "ui/navigation/NavScreen.h"

class CarInfo;
class UIGarageRequirements;
class UIToUnlockRequirement;
class UIPauseButtonsAdjustement;

class UIPause : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_pause_title";
    static constexpr const char* kAnalyticsPlacement = "pause_menu";
    static constexpr const char* kGarageAccess = "pause";

    // Buttons.
    void GoToGame();
    void GoToStore();
    void GoToMainmenu();
    void GoToActionPhase();
    void ResetChallenge();
    void ShowWarning();
    void ViewCarInGarage();
    void GoToPhotoMode();

    // Pays the distance reward once: only while its record is ready, so a second tap before the button hides
    // pays nothing.
    void ClaimDistanceReward();

    void UpdateInfo();
    void UpdateRequirements();
    // "challenge_ends" with "leave" and the run's whole seconds, only while a challenge runs.
    static void ReportChallengeLeft();

    Ref<UIGarageRequirements> uiGarageRequirements;   // the next car's first requirement rows
    Ref<UIToUnlockRequirement> distanceRequirement;   // how far is left to drive for the next car
    PauseScreenInfo info;
    PauseDistanceReward distanceReward;
    PauseRateUsButton rateUsButton;
    Ref<GameObject> rightPanel;
    Ref<VerticalLayoutGroup> buttonLoayout;
    Ref<GameObject> leaveMissionButton;
    Ref<UIPauseButtonsAdjustement> buttonsAdjustement;
    CarInfo* carToUnlock = nullptr;   // a catalogue entry; the catalogue outlives every screen

    void ConfigureTopBars() override;
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
};
