/*
 * Ties a rewarded-video button to the ads facade and to screen navigation. Loaded, closed and
 * screen events all end in AvailabilityStep, which passes them on only while the current screen
 * fits the button's placement. A press runs through ConsumeIncentivized, and the facade's reward
 * callback leads to IncentivizedCompleted. The managers are looked up at each use and may be null.
 */
#include "monetization/ads/UIRewardButton.h"

#include "frame/ManagerErrors.h"
#include "frame/TimeManager.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/engine.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/navigation/NavScreen.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
using Placement = UIRewardButton::CurrencyRewardPlacement;

// No time manager counts as offline, so the press is refused.
bool IsInternetAvailable()
{
    const TimeManager* time = TimeManager::instance();
    return time && time->isInternetAvailable();
}

// The screen type each placement's button lives on; the placements not listed live on any screen.
constexpr std::pair<Placement, std::string_view> kScreenOfPlacement[] = {
    {Placement::IAP_shop, "UIStore"},
    {Placement::workshop, "UIWorkshopNew"},
    {Placement::currency_home, "UIMainMenu"},
    {Placement::currency_garage, "UIGarage"},
    {Placement::currency_modes, "UIGameMode"},
    {Placement::currency_pause, "UIPause"},
    {Placement::currency_CIG, "UIHUD"},
    {Placement::currency_pause_challenges, "UIPauseChallenge"},
};

constexpr auto kRewarded = AdOrchestrator::AdType::rewarded;
constexpr auto kCommon = VRController::RewardedAdUnit::Common;
}  // namespace

void UIRewardButton::SubscriptionEvents()
{
    // Without a facade at this point only the screen event is hooked, and availability is then
    // refreshed only when a screen is shown.
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) {
        ads->SetSpecificListener_OnAdLoaded(kRewarded, kCommon, this, &UIRewardButton::OnRewardedLoaded, false);
        ads->SetSpecificListener_OnAdClosed(kRewarded, kCommon, this, &UIRewardButton::OnRewardedClosed, false);
    }
    UINavigationManager::ScreenShowed.Add(this, &UIRewardButton::OnScreenShowed);
}

// Must mirror SubscriptionEvents, with the same unit and the same false for ignoreAdUnitRules, or
// the facade may look in another unit's events.
void UIRewardButton::UnsubscriptionEvents()
{
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) {
        ads->RemoveSpecificListener_OnAdLoaded(kRewarded, kCommon, this, &UIRewardButton::OnRewardedLoaded, false);
        ads->RemoveSpecificListener_OnAdClosed(kRewarded, kCommon, this, &UIRewardButton::OnRewardedClosed, false);
    }
    UINavigationManager::ScreenShowed.Remove(this, &UIRewardButton::OnScreenShowed);
}

bool UIRewardButton::MatchesScreen(const NavScreen* screen) const
{
    if (!screen) return false;
    // The table entry decides: currency_home fits only a screen whose TypeName() is "UIMainMenu".
    // daily_reward has no entry, so the loop ends and any non-null screen fits.
    for (const auto& [placement, type] : kScreenOfPlacement)
        if (placement == rewardedPlacement) return screen->TypeName() == type;
    return true;
}

void UIRewardButton::OnScreenShowed(NavScreen* screen)
{
    engine().log().Info("OnScreenShowed " + (screen ? screen->gameObject().name() : std::string()));
    // The shown screen is tested here and the current one in AvailabilityStep; both must fit
    // before the button is told.
    if (MatchesScreen(screen)) AvailabilityStep(IsVideoLoaded());
}

void UIRewardButton::AvailabilityStep(bool available)
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation && MatchesScreen(navigation->GetCurrentScreen())) IncentivizedChange(available);
}

bool UIRewardButton::IsVideoLoaded()
{
    const Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    return ads && ads->IsLoaded(kCommon);
}

void UIRewardButton::NotifyNotReady() { RewardedNotReady.Raise(rewardedPlacement); }

void UIRewardButton::ConsumeIncentivized()
{
    Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance();
    if (!IsInternetAvailable() || !ads || !ads->IsLoaded(VRController::RewardedAdUnit::Common)) {
        NotifyNotReady();
        return;
    }
    // The button may be gone by the time the video pays out, so the callback holds a Ref and tests
    // it instead of capturing this.
    const Ref<UIRewardButton> self(*this);
    ads->ShowRewarded(VRController::RewardedAdUnit::Common, GetNetWorkPlacement(rewardedPlacement),
                      [self](const AdReward&) {
                          if (self) self->IncentivizedCompleted();
                      },
                      {});
}

// Set these before the reward step, which sends both with RewardedEarned; otherwise listeners get
// none and "generic_id".
void UIRewardButton::SetRewardInfo(RewardedType type, std::string value)
{
    rewardedType = type;
    reward_value = std::move(value);
}

Network_Analytic_Placement UIRewardButton::GetNetWorkPlacement(CurrencyRewardPlacement placement)
{
    const auto name = EnumName(placement);
    if (!name) return Network_Analytic_Placement::r_generic;
    // Matching is by text: workshop looks for a member named "r_workshop". Renaming a member in
    // either enum breaks the pair without an error and yields r_generic.
    const std::string wanted = "r_" + std::string(*name);
    for (const auto& [member, memberName] : EnumNames<Network_Analytic_Placement>::kNames)
        if (memberName == wanted) return member;
    return Network_Analytic_Placement::r_generic;
}

void UIRewardButton::IncentivizedCompleted()
{
    const ManagerErrors::Metadata metadata{{"ad", "rewarded"}};
    ManagerErrors::BreadcrumbMessage("Completed", ManagerErrors::BreadcrumbType::Request, &metadata);
    // The button's own grant comes first and the save last, so the save is asked for after the
    // grant and after the RewardedEarned listeners have run.
    SpecificIncentivizedCompleted();
    // Asked anew, because the video just watched may have been the only one loaded.
    AvailabilityStep(IsVideoLoaded());
    RewardedEarned.Raise(rewardedPlacement, rewardedType, reward_value, -1);
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
}
