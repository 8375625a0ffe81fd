/*
 * Keeps the claim label in the current language while the button is subscribed, and turns the
 * amount and multiplier given to Setup into the second label and the base button's reward info.
 */
#include "monetization/ads/UIRewardButtonBonificationX2.h"

#include "frame/LocalizationManager.h"
#include "platform/ui_text.h"
#include "ui/widgets/UIUtils.h"

void UIRewardButtonBonificationX2::SubscriptionEvents()
{
    UIRewardButton::SubscriptionEvents();
    UpdateLabel();
    // Removing first keeps one registration when SubscriptionEvents runs twice in a row; otherwise
    // a single language change would refresh the label twice.
    LocalizationManager::OnLocalized.Remove(this, &UIRewardButtonBonificationX2::UpdateLabel);
    LocalizationManager::OnLocalized.Add(this, &UIRewardButtonBonificationX2::UpdateLabel);
}

void UIRewardButtonBonificationX2::UnsubscriptionEvents()
{
    UIRewardButton::UnsubscriptionEvents();
    LocalizationManager::OnLocalized.Remove(this, &UIRewardButtonBonificationX2::UpdateLabel);
}

void UIRewardButtonBonificationX2::UpdateLabel()
{
    if (Text* label = lbMainText.get()) label->SetText(ZUNO::UI::UIUtils::LocalizedText(kLabelKey));
}

void UIRewardButtonBonificationX2::Setup(int currency, const std::string& multiplierLabel)
{
    if (Text* label = lbx2Text.get()) label->SetText("x" + multiplierLabel);
    SetRewardInfo(RewardedType::currency, std::to_string(currency));
}
