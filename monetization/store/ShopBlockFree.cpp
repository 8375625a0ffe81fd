/*
 * Builds the free block's chain of video cards from the remote config and pays out a step's
 * reward. The first Init builds the cards and fills the bar; later calls only renew the
 * subscriptions to two static EconomyManager events, one feeding the countdown label and one
 * refreshing cards and bar on a chain reset. GiveChainItemReward moves the stored step, credits
 * the player, shows the popup and saves, in that order. It shares the watchingVideoReward and
 * reseting flags with EconomyManager and clears both on the way out.
 */
#include "monetization/store/ShopBlockFree.h"

#include <algorithm>

#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIVideoRewardChainItem.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "playerdata/EconomyManager.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"

namespace {
// Null until the remote game data is there, so callers check it before reading a field.
const ABTest_store* ShopBlockFreeStore()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData ? &config->inGameData->abtest_store : nullptr;
}

// The placeholders ask for no padding, so 2 hours, 5 minutes and 9 seconds read 2 H 5 M 9 S, with
// the numbers set in their own size by the rich-text tags.
constexpr const char* kShopBlockFreeResetFormat =
    " <voffset=-0.2em><size=40><b>{0}</b></size></voffset> H <voffset=-0.2em><size=40><b>{1}</b></size></voffset> M "
    "<voffset=-0.2em><size=40><b>{2}</b></size></voffset> S";
}  // namespace

float ShopBlockFree::ProgressFill(int claimed, int steps)
{
    // Dividing by steps - 1 needs at least two steps, hence the separate branch. With 5 steps, 1
    // claimed gives 0.25, 4 gives 1.0, and 5 would give 1.25 but is clamped to 1.0; with no steps
    // the bar stays empty.
    if (steps <= 1) return claimed >= 1 && steps == 1 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(claimed) / static_cast<float>(steps - 1), 0.0f, 1.0f);
}

void ShopBlockFree::Init()
{
    // Init runs on each show of the store, so the old handlers go first; a second Add on top of
    // them could call a handler twice per event.
    Unsubscribe();
    EconomyManager::FullChainCountdown.Add(this, &ShopBlockFree::UpdateTimer);
    EconomyManager::VideoChainReset.Add(this, &ShopBlockFree::UpdateItems);
    if (isInit) return;
    isInit = true;
    const ABTest_store* store = ShopBlockFreeStore();
    if (GameObject* soft = softVideoReward.get()) soft->SetActive(store && store->enable_soft_video);
    BuildCards();
    ShowProgress();
    if (RectTransform* rect = GetComponentInParent<RectTransform>()) LayoutUtility::ForceRebuildLayoutImmediate(*rect);
}

// The placeholder card the block may hold is replaced by one card per remote step, named after its step.
void ShopBlockFree::BuildCards()
{
    // Steps count from 1: three remote items become ChainCard_1 to ChainCard_3 and leave index at
    // 4.
    index = 1;
    for (const Ref<UIVideoRewardChainItem>& placeholder : videoRewardItems) {
        if (placeholder) engine().Destroy(placeholder->gameObject());
    }
    videoRewardItems.clear();
    const ABTest_store* store = ShopBlockFreeStore();
    if (!store || videoRewardItemGO.empty()) return;
    for (const ABTest_store::VideoChainItem& item : store->video_chain_01.items) {
        RectTransform* parent = itemsParent.get();
        GameObject* copy = engine().Instantiate(videoRewardItemGO, {.parent = parent ? &parent->transform() : nullptr});
        UIVideoRewardChainItem* card = copy ? copy->GetComponent<UIVideoRewardChainItem>() : nullptr;
        // A template that cannot be instantiated, or has no card component, ends the build; the
        // cards made so far stay.
        if (!card) return;
        copy->SetName(kCardNamePrefix + std::to_string(index));
        videoRewardItems.emplace_back(*card);
        card->Init(item.reward_type, item.amount, item.cooldown, index);
        index += 1;
    }
}

void ShopBlockFree::ShowProgress()
{
    if (Image* fill = spFill.get()) {
        fill->SetFillAmount(ProgressFill(UIVideoRewardChainItem::StoredProgress(), static_cast<int>(videoRewardItems.size())));
    }
}

void ShopBlockFree::UpdateItems()
{
    for (const Ref<UIVideoRewardChainItem>& card : videoRewardItems) {
        if (card) card->UpdateElements();
    }
    ShowProgress();
}

void ShopBlockFree::UpdateTimer(TimeSpan remaining)
{
    Text* label = lbReset.get();
    if (!label) return;
    label->SetText(ZUNO::UI::UIUtils::LocalizedText(kResetsInKey) +
                   FormatComposite(CultureInfo::Invariant(), kShopBlockFreeResetFormat,
                                   FormatArg(remaining.Hours()), FormatArg(remaining.Minutes()),
                                   FormatArg(remaining.Seconds())));
}

void ShopBlockFree::GiveChainItemReward(const std::string& currencyType, int amount, int step,
                                        UIRewardButton::CurrencyRewardPlacement placement)
{
    const bool soft = currencyType == UIVideoRewardChainItem::kSoftCurrency;
    // Checked before the first change, so a refused step leaves progress, cooldown and balance as
    // they were.
    if (!UIVideoRewardChainItem::HasGrant(currencyType)) {
        engine().log().Error("ShopBlockFree: step " + std::to_string(step) + " rewards '" + currencyType +
                             "', which has no grant; the chain stays where it is");
        EconomyManager::watchingVideoReward = false;
        EconomyManager::reseting = false;
        return;
    }
    // A reset during the video has already restarted the cycle; storing this step then would undo
    // it.
    if (!EconomyManager::reseting) {
        if (Prefs* prefs = GameHost::prefs()) prefs->SetInt(EconomyManager::kChainIndexKey, step);
        if (EconomyManager* economy = EconomyManager::instance()) economy->RestartVideoRewardedCooldown();
        UpdateItems();
    }
    UIRewardButton::RewardedEarned.Raise(placement, soft ? UIRewardButton::RewardedType::currency
                                                         : UIRewardButton::RewardedType::hardCurrency,
                                         std::to_string(amount), step);
    ManagerPlayerData* players = ManagerPlayerData::instance();
    // The credit comes before the popup because the popup reads the balance and subtracts the
    // gain: 500 plus 50 is read as 550 and counted up from 500.
    if (PlayerInfo* profile = players ? players->profilePlayerInfo.get() : nullptr) {
        if (soft) profile->AddCurrency(amount, PlayerInfo::CurrencyInputSource::video_reward);
        else profile->AddHardCurrency(amount, PlayerInfo::CurrencyInputSource::video_reward);
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIBonification* reward = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr) {
        reward->SetupCurrency(soft ? UIBonification::currencyType::softCurrency : UIBonification::currencyType::hardCurrency,
                              amount, 0, UIBonification::BonificationTrigger::Video_Reward, true, 0, nullptr);
    }
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
    EconomyManager::watchingVideoReward = false;
    EconomyManager::reseting = false;
}

void ShopBlockFree::OnClose() { Unsubscribe(); }

void ShopBlockFree::Unsubscribe()
{
    EconomyManager::FullChainCountdown.Remove(this, &ShopBlockFree::UpdateTimer);
    EconomyManager::VideoChainReset.Remove(this, &ShopBlockFree::UpdateItems);
}

void ShopBlockFree::OnDestroy()
{
    // Destruction may come without OnClose, and the static events would keep a pointer to a dead
    // block.
    Unsubscribe();
    StopAllRoutines();
}
