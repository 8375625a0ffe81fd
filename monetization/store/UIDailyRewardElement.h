// One day card of the daily-reward popup: the day's number, the reward it offers now (an amount of soft or
// hard currency, a car or a skin), and its state: waiting, claimed (marks and mask) or claimable today
// (highlight, "today" labels, takes touches). The big car card at the end of the calendar also tells how many
// days are left to it.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "playerdata/DailyRewardInfo_DAO.h"

class CanvasGroup;
class DailyRewardInfo;
class Image;
class ManagerRewards;
class Text;

class UIDailyRewardElement : public Component {
public:
    static constexpr const char* kDayKey = "str_daily_reward_day";
    static constexpr const char* kTodayKey = "str_daily_reward_today";
    static constexpr const char* kComeEveryDayKey = "str_daily_reward_come_every_day";
    // The localised days-to-the-big-reward sentence, as the day cards and the home and garage cards show it.
    static std::string ComeEveryDayText(int daysLeft);

    DailyRewardStatus InitializeDailyRewardItem(DailyRewardInfo* day);
    // Offline every card reads Blocked.
    DailyRewardStatus GetCurrentRewardState();
    void ClaimThisReward(bool doubleReward);

    DailyRewardInfo* dailyRewardInfo = nullptr;
    Ref<GameObject> readyToClaimElement;
    std::vector<Ref<GameObject>> claimedElements;
    Ref<Image> mask;
    Ref<Image> rewardSoftCurrencyImage;
    Ref<Image> rewardHardCurrencyImage;
    Ref<Text> lbReward;
    Ref<Image> rewarSkinImage;
    bool isCarReward = false;
    Ref<Image> rewardCarImage;
    Ref<Text> daysRemainingTextPro;
    Ref<Text> lbDay;
    Ref<Text> lbDayReadyToClaim;
    Ref<CanvasGroup> canvasGroup;
    bool isInited = false;
    DailyRewardStatus rewardStatus = DailyRewardStatus::Blocked;
    Ref<ManagerRewards> managerRewards;

protected:
    void Awake() override;

private:
    void ShowDaysRemaining();
    void ShowIcons(bool soft, bool hard, bool skin, bool car);
    void TakeTouches(bool on);
};
