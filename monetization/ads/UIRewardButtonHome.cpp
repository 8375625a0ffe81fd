/*
 * Drives the main menu button from the player's progress in the remote video chain. Init picks the
 * step and fills `item`, `index` and `chainMaxedOut`, while UpdateCooldown keeps `timeLocked` in
 * line with the countdown. A press decides from these fields alone whether to play the step's
 * video, fall back to the remote reward or only open the store, so they must be refreshed by the
 * events before the press.
 */
#include "monetization/ads/UIRewardButtonHome.h"

#include <cstdio>

#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/menu/UIMainMenu.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/store/ShopBlockFree.h"
#include "monetization/store/UIStore.h"
#include "monetization/store/UIVideoRewardChainItem.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "playerdata/EconomyManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"

namespace {
void UIRewardButtonHomeShow(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* present = object.get()) present->SetActive(shown);
}
}  // namespace

// Its own listeners replace the base's: the menu's refresh and the chain's reset re-read the step.
void UIRewardButtonHome::SubscriptionEvents()
{
    // Clears earlier registrations, so a repeated call leaves one handler per event.
    UnsubscriptionEvents();
    UIMainMenu::UpdateMainMenuVideoItem.Add(this, &UIRewardButtonHome::Init);
    EconomyManager::VideoChainReset.Add(this, &UIRewardButtonHome::Init);
    EconomyManager::ChainVideoRewardCountdown.Add(this, &UIRewardButtonHome::UpdateCooldown);
}

void UIRewardButtonHome::UnsubscriptionEvents()
{
    UIMainMenu::UpdateMainMenuVideoItem.Remove(this, &UIRewardButtonHome::Init);
    EconomyManager::VideoChainReset.Remove(this, &UIRewardButtonHome::Init);
    EconomyManager::ChainVideoRewardCountdown.Remove(this, &UIRewardButtonHome::UpdateCooldown);
}

void UIRewardButtonHome::Init()
{
    // The counter stays hidden until the next UpdateCooldown; `timeLocked` is not changed here.
    UIRewardButtonHomeShow(counterObject, false);
    index = UIVideoRewardChainItem::StoredProgress();
    const RemoteConfig* config = RemoteConfig::instance();
    const ABTest_store* store = config && config->inGameData ? &config->inGameData->abtest_store : nullptr;
    // With five steps, indexes 0 to 4 select a step and 5 counts as finished. Missing remote data
    // or a negative index takes the same way out, to the remote currency reward below.
    if (store && index >= 0 && index < static_cast<int>(store->video_chain_01.items.size())) {
        item = store->video_chain_01.items[static_cast<std::size_t>(index)];
        if (lbAmountSoft) lbAmountSoft->SetText(std::to_string(item.amount));
        if (lbAmountHard) lbAmountHard->SetText(std::to_string(item.amount));
        UIRewardButtonHomeShow(softItems, item.reward_type == UIVideoRewardChainItem::kSoftCurrency);
        UIRewardButtonHomeShow(hardItems, item.reward_type == UIVideoRewardChainItem::kHardCurrency);
        chainMaxedOut = false;
        return;
    }
    if (lbAmountSoft) lbAmountSoft->SetText(RemoteRewardText());
    UIRewardButtonHomeShow(softItems, true);
    UIRewardButtonHomeShow(hardItems, false);
    chainMaxedOut = true;
}

// The wait shows minutes and seconds only.
void UIRewardButtonHome::UpdateCooldown(TimeSpan remaining)
{
    // A remaining time of zero or less unlocks the button and hides the counter, and the label
    // keeps its old text unseen.
    timeLocked = remaining.Ticks() > 0;
    UIRewardButtonHomeShow(counterObject, timeLocked);
    if (!timeLocked || !lbCountdown) return;
    char clock[32];
    // The clock starts with a blank because it is appended straight to the localised text: 125
    // seconds give " 02M:05S".
    std::snprintf(clock, sizeof clock, " %02dM:%02dS", remaining.Minutes(), remaining.Seconds());
    lbCountdown->SetText(ZUNO::UI::UIUtils::LocalizedText(UIVideoRewardChainItem::kNextVideoKey) + clock);
}

void UIRewardButtonHome::ConsumeIncentivized()
{
    const TimeManager* time = TimeManager::instance();
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    const bool playable = time && time->isInternetAvailable() && ads && ads->IsLoaded(VRController::RewardedAdUnit::Common);
    // Both the connection and a loaded video are required. During a wait neither branch below is
    // taken, because `chainMaxedOut` is false as long as a step is left, so the press only opens
    // the store.
    if (playable && OffersChainStep()) {
        EconomyManager::watchingVideoReward = true;
        // The reward arrives after this call has returned, so the callback holds a Ref and tests
        // it in case the button is gone by then.
        const Ref<UIRewardButtonHome> self(*this);
        ads->ShowVideoReward(VRController::RewardedAdUnit::Common,
                             [self](const AdReward&) {
                                 if (self) self->ChainRewardStep();
                             },
                             Network_Analytic_Placement::r_menu_chain, {});
    } else if (playable && chainMaxedOut) {
        // The qualified name calls the inherited press handling; an unqualified call would enter
        // this override again.
        UIRewardButtonRemote::ConsumeIncentivized();
    }
    // Reached on every path, including right after a video was requested.
    OpenStoreOnFree();
}

bool UIRewardButtonHome::OffersChainStep() const
{
    return !timeLocked && !chainMaxedOut && UIVideoRewardChainItem::HasGrant(item.reward_type);
}

void UIRewardButtonHome::ChainRewardStep()
{
    ShopBlockFree* block = engine().FindObjectOfType<ShopBlockFree>(true);
    // The zero-based index is passed on plus one, so the step at index 2 goes out as 3. Without a
    // ShopBlockFree nothing is granted.
    if (block) block->GiveChainItemReward(item.reward_type, item.amount, index + 1, CurrencyRewardPlacement::currency_home);
}

void UIRewardButtonHome::OpenStoreOnFree()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIStore* store = navigation ? navigation->ShowScreen<UIStore>() : nullptr;
    if (!store) return;
    store->ScrollRepositionByTab(UIStore::ShopTabTypes::free, true, UIStore::Placement::main_menu_reward);
    store->SetPlacement(UIStore::Placement::main_menu_reward);
}
