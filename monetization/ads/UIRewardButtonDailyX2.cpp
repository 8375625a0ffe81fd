/*
 * Reports and claims the popup's current daily reward after a rewarded video, and keeps the claim
 * label localised while subscribed. The completion walks from the popup to its current card, that
 * card's day and the day's reward option, fills in the reward info and then leaves the claim to
 * the popup.
 */
#include "monetization/ads/UIRewardButtonDailyX2.h"

#include <string>

#include "frame/LocalizationManager.h"
#include "monetization/store/UIDailyReward.h"
#include "monetization/store/UIDailyRewardElement.h"
#include "platform/ui_text.h"
#include "playerdata/DailyRewardInfo.h"
#include "ui/widgets/UIUtils.h"

void UIRewardButtonDailyX2::SubscriptionEvents()
{
    UIRewardButton::SubscriptionEvents();
    UpdateLabel();
    LocalizationManager::OnLocalized.Remove(this, &UIRewardButtonDailyX2::UpdateLabel);
    LocalizationManager::OnLocalized.Add(this, &UIRewardButtonDailyX2::UpdateLabel);
}

void UIRewardButtonDailyX2::UnsubscriptionEvents()
{
    UIRewardButton::UnsubscriptionEvents();
    LocalizationManager::OnLocalized.Remove(this, &UIRewardButtonDailyX2::UpdateLabel);
}

void UIRewardButtonDailyX2::UpdateLabel()
{
    if (Text* label = lbMainText.get()) label->SetText(ZUNO::UI::UIUtils::LocalizedText(kLabelKey));
}

void UIRewardButtonDailyX2::NotifyVisibility(bool visible)
{
    if (visible) RewardButtonShowed.Raise(rewardedPlacement);
}

void UIRewardButtonDailyX2::SpecificIncentivizedCompleted()
{
    UIDailyReward* popup = DailyReference.get();
    const UIDailyRewardElement* card = popup ? popup->currentDailyReward() : nullptr;
    const DailyRewardInfo* day = card ? card->dailyRewardInfo : nullptr;
    // A missing card, day or price only skips the reward info; the claim below still runs as long
    // as the popup exists.
    if (day && day->currentRewardPrice) {
        const DaylyReward_Option& option = *day->currentRewardPrice;
        if (option.type == DailyReward_OptionType::currency_soft) {
            // Soft currency is reported doubled: a day worth 500 goes out as "1000".
            SetRewardInfo(RewardedType::currency, std::to_string(option.currency * 2));
        } else {
            SetRewardInfo(RewardedType::item, std::string(EnumName(option.carID).value_or("")));
        }
    }
    // Comes last, so the report above describes the day as it stood before the claim.
    if (popup) popup->ClaimReward(true);
}
