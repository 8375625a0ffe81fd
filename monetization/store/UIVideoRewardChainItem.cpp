/*
 * Draws one step of the video-gift chain and runs its rewarded video. Init stores the step's data,
 * and UpdateElements compares its index with the progress kept in Prefs to choose the state. Only
 * the next step listens to the static countdown event, which switches its button between waiting
 * and ready. A tap shows the ad, and the earned callback hands the reward to ShopBlockFree; the
 * card itself neither grants currency nor advances the progress.
 */
#include "monetization/store/UIVideoRewardChainItem.h"

#include <cstdio>

#include "frame/Conversor.h"
#include "frame/GameHost.h"
#include "frame/TimeManager.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/ads/UIRewardButton.h"
#include "monetization/ads/UIRewardButtonStore.h"
#include "monetization/store/ShopBlockFree.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/EconomyManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UIToastMessage.h"
#include "ui/widgets/UIUtils.h"

using DAREdovu::Utils::Conversor;

namespace {
void UIVideoRewardChainItemShow(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* present = object.get()) present->SetActive(shown);
}

void UIVideoRewardChainItemText(const Ref<Text>& label, std::string text)
{
    if (Text* present = label.get()) present->SetText(std::move(text));
}
}  // namespace

int UIVideoRewardChainItem::StoredProgress()
{
    const Prefs* prefs = GameHost::prefs();
    // With no prefs or no stored value the progress is 0, which makes step 1 the next one.
    return prefs ? prefs->GetInt(EconomyManager::kChainIndexKey, 0) : 0;
}

void UIVideoRewardChainItem::Init(std::string type, int rewardAmount, int waitSeconds, int step)
{
    currencyType = std::move(type);
    amount = rewardAmount;
    cooldown = waitSeconds;
    index = step;
    UpdateElements();
}

void UIVideoRewardChainItem::UpdateElements()
{
    ShowReward();
    const int claimedSteps = StoredProgress();
    // Steps count from 1. With 2 stored, steps 1 and 2 are claimed, step 3 is next and step 4 is
    // locked. If step 3 pays tickets it has no grant, so it is shown locked too.
    ShowState(claimedSteps >= index, index == claimedSteps + 1 && HasGrant(currencyType));
}

void UIVideoRewardChainItem::ShowReward()
{
    const bool soft = currencyType == kSoftCurrency;
    const bool hard = currencyType == kHardCurrency;
    const bool ticket = currencyType == kTickets;
    // An unknown reward type leaves the pictures and amounts as they were.
    if (!soft && !hard && !ticket) return;
    UIVideoRewardChainItemShow(softCurrency, soft);
    UIVideoRewardChainItemShow(hardCurrency, hard);
    UIVideoRewardChainItemShow(tickets, ticket);
    if (soft) UIVideoRewardChainItemText(lbSoftAmount, Conversor::GetNumericFormat(amount));
    if (hard) UIVideoRewardChainItemText(lbHardAmount, std::to_string(amount));
    if (ticket) UIVideoRewardChainItemText(lbTicketsAmount, "x" + std::to_string(amount));
}

// Claimed, next or locked; only the next step is tappable and follows the wait before it.
void UIVideoRewardChainItem::ShowState(bool claimed, bool next)
{
    UIVideoRewardChainItemShow(claimedStatus, claimed);
    UIVideoRewardChainItemShow(lockedStatus, !claimed && !next);
    UIVideoRewardChainItemShow(lbReady, !claimed);
    UIVideoRewardChainItemShow(spDarker, claimed);
    UIVideoRewardChainItemShow(shinyEffect, next);
    UIVideoRewardChainItemShow(goldenBorder, next);
    // Hidden until a countdown event reports time left, so no stale clock shows after a state
    // change.
    if (lbCooldown) lbCooldown->gameObject().SetActive(false);
    if (Button* button = uiButton.get()) button->SetInteractable(next);
    // Only the bottom offset moves; the left one is read back and kept.
    if (RectTransform* base = scalableBase.get()) base->SetOffsetMin({base->offsetMin().x, next ? kRaisedBottom : kRestingBottom});
    FollowCountdown(next);
}

void UIVideoRewardChainItem::FollowCountdown(bool follow)
{
    // Removing first makes repeated calls harmless: a refreshed next card stays subscribed once,
    // and a card that is no longer next stops listening.
    EconomyManager::ChainVideoRewardCountdown.Remove(this, &UIVideoRewardChainItem::UpdateCooldown);
    if (follow) EconomyManager::ChainVideoRewardCountdown.Add(this, &UIVideoRewardChainItem::UpdateCooldown);
}

// The wait shows minutes and seconds only.
void UIVideoRewardChainItem::UpdateCooldown(TimeSpan remaining)
{
    const bool waiting = remaining.Ticks() > 0;
    // Zero or less ends the wait: the card unsubscribes, hides the clock and unlocks its button in
    // this same call.
    if (!waiting) FollowCountdown(false);
    if (lbCooldown) lbCooldown->gameObject().SetActive(waiting);
    UIVideoRewardChainItemShow(lbReady, !waiting);
    if (Button* button = uiButton.get()) button->SetInteractable(!waiting);
    if (!waiting) return;
    char clock[32];
    // 125 seconds left is written as 02M:05S after the localized text.
    std::snprintf(clock, sizeof clock, " %02dM:%02dS", remaining.Minutes(), remaining.Seconds());
    UIVideoRewardChainItemText(lbCooldown, ZUNO::UI::UIUtils::LocalizedText(kNextVideoKey) + clock);
}

void UIVideoRewardChainItem::ShowVideoReward()
{
    // Checked again at the tap, so no video is shown for a reward that cannot be granted.
    if (!HasGrant(currencyType)) return;
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (ads && ads->IsLoaded(VRController::RewardedAdUnit::Common)) {
        EconomyManager::watchingVideoReward = true;
        // The callback may run after the card is destroyed, so it holds a Ref and tests it before
        // use.
        const Ref<UIVideoRewardChainItem> self(*this);
        ads->ShowVideoReward(VRController::RewardedAdUnit::Common,
                             [self](const AdReward&) {
                                 if (self) self->RewardedEarnedCallback();
                             },
                             Network_Analytic_Placement::r_video_chain, {});
        return;
    }
    const TimeManager* time = TimeManager::instance();
    // A missing time manager counts as offline, so the player then gets the no-internet message
    // instead of the no-video one.
    const bool online = time && time->isInternetAvailable();
    UINavigationManager* navigation = UINavigationManager::instance();
    UIToastMessage* message = navigation ? navigation->ShowPopUp<UIToastMessage>() : nullptr;
    if (message) {
        message->Setup(online ? UIRewardButtonStore::kNoVideoKey : UIRewardButtonStore::kNoInternetKey,
                       UIRewardButtonStore::kMessageSeconds);
    }
}

void UIVideoRewardChainItem::RewardedEarnedCallback()
{
    ShopBlockFree* block = engine().FindObjectOfType<ShopBlockFree>(true);
    // The step index goes along with the reward, so the block knows which step was earned.
    if (block) block->GiveChainItemReward(currencyType, amount, index, UIRewardButton::CurrencyRewardPlacement::IAP_shop);
}

void UIVideoRewardChainItem::OnDestroy()
{
    // The event is static and outlives the card; a subscription left behind would call a destroyed
    // object.
    EconomyManager::ChainVideoRewardCountdown.Remove(this, &UIVideoRewardChainItem::UpdateCooldown);
}
