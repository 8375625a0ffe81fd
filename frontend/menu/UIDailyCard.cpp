/*
 * Keeps the menu's daily-reward card in step with the reward calendar. While enabled, the card
 * listens for the main menu being shown and for a daily claim; both handlers call UpdateCardState,
 * which reads everything afresh from ManagerRewards. A click opens the reward popup and reports it
 * to analytics.
 */
#include "frontend/menu/UIDailyCard.h"

#include <string>

#include "frame/Conversor.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/menu/UIEconomyScroll.h"
#include "frontend/menu/UIMainMenu.h"
#include "monetization/store/UIDailyReward.h"
#include "monetization/store/UIDailyRewardElement.h"
#include "platform/ui_text.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/ManagerRewards.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
void SetActive(const Ref<GameObject>& group, bool on)
{
    if (GameObject* present = group.get()) present->SetActive(on);
}

// The soft currency of the fifth day's second option; none for a shorter calendar or a day without it.
std::string BigRewardCoins(const ManagerRewards& rewards)
{
    // The length is tested before index 4 is read. The empty result blanks the coin text.
    if (rewards.dailyRewardInfos.size() < 5 || !rewards.dailyRewardInfos[4]->option2) return {};
    return DAREdovu::Utils::Conversor::GetNumericFormat(rewards.dailyRewardInfos[4]->option2->currency);
}
}  // namespace

void UIDailyCard::UpdateCardState()
{
    // All three groups go off first, so at most one ends up visible. A ready skin wins; otherwise
    // coins replace the car once the car is unlocked. Without a rewards manager all stay hidden
    // and the texts keep their old values.
    SetActive(carComponents, false);
    SetActive(coinsComponents, false);
    SetActive(skinComponents, false);
    const ManagerRewards* rewards = ManagerRewards::instance();
    if (!rewards) return;
    if (rewards->IsSkinRewardReady()) SetActive(skinComponents, true);
    else if (rewards->IsCarRewardAlreadyUnlocked()) SetActive(coinsComponents, true);
    else SetActive(carComponents, true);
    if (Text* days = lbDaysToClaim.get()) days->SetText(UIDailyRewardElement::ComeEveryDayText(rewards->GetDaysBeforeBigReward()));
    if (Text* coins = coinsAmount.get()) coins->SetText(BigRewardCoins(*rewards));
}

void UIDailyCard::ClickAction()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UIDailyReward>();
    ManagerAnalytics::FireMenuScrollClicked(UIEconomyScroll::ScrollTypeName(UIEconomyScroll::scrollType::daily_reward));
}

void UIDailyCard::OnScreenShowed(NavScreen* screen)
{
    // The event reports every screen, so the cast filters for the main menu; a null screen fails
    // it as well.
    if (dynamic_cast<UIMainMenu*>(screen)) UpdateCardState();
}

void UIDailyCard::OnDailyRewardClaim(int, CarID) { UpdateCardState(); }

// Subscribes without refreshing, so the card's content is set by the next main-menu showing or
// claim. OnDisable must remove the same two handlers, or enabling again would add them twice.
void UIDailyCard::OnEnable()
{
    UIEconomyScrollElement::OnEnable();
    UINavigationManager::ScreenShowed.Add(this, &UIDailyCard::OnScreenShowed);
    ManagerRewards::OnDailyRewardClaim.Add(this, &UIDailyCard::OnDailyRewardClaim);
}

void UIDailyCard::OnDisable()
{
    UIEconomyScrollElement::OnDisable();
    UINavigationManager::ScreenShowed.Remove(this, &UIDailyCard::OnScreenShowed);
    ManagerRewards::OnDailyRewardClaim.Remove(this, &UIDailyCard::OnDailyRewardClaim);
}
