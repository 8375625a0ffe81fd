/*
 * Runs a rewarded video from a button press to its payout. ConsumeIncentivized either reports that
 * no video is ready or shows one, and IncentivizedCompleted follows only when the network reports
 * a reward. SetRewardInfo has to come before that, since the stored type and value go out with
 * RewardedEarned.
 */
#include "monetization/UIRewardButton.h"

#include "frame/ManagerErrors.h"
#include "frame/TimeManager.h"
#include "monetization/TorvaneAds.h"
#include "playerdata/ManagerSaveGame.h"

namespace {
bool IsInternetAvailable()
{
    const TimeManager* time = TimeManager::instance();
    return time && time->isInternetAvailable();
}
}  // namespace

void UIRewardButton::NotifyNotReady() { RewardedNotReady.Raise(rewardedPlacement); }

void UIRewardButton::ConsumeIncentivized()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!IsInternetAvailable() || !ads || !ads->IsLoaded(VRController::RewardedAdUnit::Common)) {
        NotifyNotReady();
        return;
    }
    // The video can outlast the button, so the reward callback holds a Ref and does nothing once
    // the button has gone.
    const Ref<UIRewardButton> self(*this);
    ads->ShowRewarded(VRController::RewardedAdUnit::Common, GetNetWorkPlacement(rewardedPlacement),
                      [self](const AdReward&) {
                          if (self) self->IncentivizedCompleted();
                      },
                      {});
}

void UIRewardButton::SetRewardInfo(RewardedType type, std::string value)
{
    rewardedType = type;
    reward_value = std::move(value);
}

// Matches by name: currency_CIG looks for a member called "r_currency_CIG". A placement without a
// name or a match is reported as r_generic.
Network_Analytic_Placement UIRewardButton::GetNetWorkPlacement(CurrencyRewardPlacement placement)
{
    const auto name = EnumName(placement);
    if (!name) return Network_Analytic_Placement::r_generic;
    const std::string wanted = "r_" + std::string(*name);
    for (const auto& [member, memberName] : EnumNames<Network_Analytic_Placement>::kNames)
        if (memberName == wanted) return member;
    return Network_Analytic_Placement::r_generic;
}

void UIRewardButton::IncentivizedCompleted()
{
    const ManagerErrors::Metadata metadata{{"ad", "rewarded"}};
    ManagerErrors::BreadcrumbMessage("Completed", ManagerErrors::BreadcrumbType::Request, &metadata);
    // The subclass step runs before the listeners, and the save comes last so that a grant made
    // during either of them is included.
    SpecificIncentivizedCompleted();
    RewardedEarned.Raise(rewardedPlacement, rewardedType, reward_value, -1);
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
}
