// The daily-reward popup: one card per day of the calendar, the day claimable today highlighted, and the
// buttons to claim it, to claim it doubled after a rewarded video (currency days), or to claim a car or skin.
// While a day is claimable the popup cannot be left with Back; otherwise only the close button shows. Opened
// from the home and garage cards and as a promotional popup; every close restarts the promotional wait.
#pragma once

#include <string>
#include <vector>

#include "frame/ManagerErrors.h"

#include "platform/game_object.h"
#include "ui/navigation/NavPopUp.h"

class UIDailyRewardElement;
class UIRewardButtonDailyX2;

class UIDailyReward : public NavPopUp {
public:
    static constexpr const char* kTitleKey = "str_daily_reward_menu_title";

    // Names the shared top bar after the calendar.
    void Setup();
    UIDailyRewardElement* currentDailyReward() const;
    // Updates the claim buttons; Back is allowed exactly when there is no claimable card.
    void SetCurrentDailyReward(UIDailyRewardElement* card);
    void ClaimReward(bool doubleReward);
    // The plain claim and the claim-car buttons.
    void ClaimButton() { ClaimReward(false); }
    void CheckDailyRewards();
    void UpdateClaimButtons();
    void OnBonificationPopUpClosed();

    Ref<GameObject> closeButton;
    Ref<GameObject> claimButton;
    Ref<GameObject> claimButtonX2;
    Ref<GameObject> claimCarButton;
    Ref<UIRewardButtonDailyX2> rewardedButton;
    std::vector<Ref<UIDailyRewardElement>> dailyRewardItems;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;
    void ConfigurePostHide(PopUpCallback callback) override;
    void OnDisable() override;

private:
    void BuildCards();
    void StopListening();
    void ShowButtons(bool claim, bool car, bool close);
    ManagerErrors::Metadata ClaimButtonsDiagnosis(const std::string& message) const;

    Ref<UIDailyRewardElement> current;
};
