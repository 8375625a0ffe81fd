/*
 * Decides whether a screen's request opens a popup, and which one. Start loads the waits and
 * starts the chronometer; ShowPopupIfNeeded then checks the suppression flags, the wait and each
 * rule's conditions before handing the winner to ShowPopup. The rules stay in the remote
 * configuration and are looked up again on each call, while the last popup, the current wait and
 * the flags live here. The rate-us counters are kept in the player's profile, where ShowPopup and
 * RateUsClick update them and CheckRateUsConditions reads them.
 */
#include "monetization/store/ManagerPopups.h"

#include <algorithm>
#include <utility>

#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"
#include "frontend/menu/UIRateUs.h"
#include "frontend/menu/UIStarterPackPopUp.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/PopupBehaviour.h"
#include "monetization/store/UIDailyReward.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/engine.h"
#include "platform/links.h"
#include "platform/log.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// A value without a registered name comes out as its number, so the text is not left blank.
template <class E>
std::string NameOf(E value)
{
    return std::string(EnumName(value).value_or(std::to_string(static_cast<int>(value))));
}
}  // namespace

void ManagerPopups::Start()
{
    ReadTimers();
    RemoteConfig::RemoteConfigReaded.Add(this, &ManagerPopups::OnRemoteConfigReaded);
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // Depends on ReadTimers having run. A missing profile counts as a fresh one: with no record or
    // 0 sessions the wait is firstTimer, from 1 session on it is firstSessionTimer.
    popupTimer = record && record->playerSessions() > 0 ? firstSessionTimer : firstTimer;
    chrono.Start();
}

void ManagerPopups::OnRemoteConfigReaded()
{
    // Handles one configuration event only, then unsubscribes. The stored durations are refreshed,
    // while popupTimer keeps its value until RestartChrono.
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerPopups::OnRemoteConfigReaded);
    ReadTimers();
}

const std::vector<std::shared_ptr<PopupBehaviour>>& ManagerPopups::Rules() const
{
    // The function returns a reference, so the empty case needs a list that outlives the call. The
    // other list belongs to the configuration, so don't keep the reference across a reload.
    static const std::vector<std::shared_ptr<PopupBehaviour>> none;
    RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData ? config->inGameData->abtest_popups.popupBehaviours : none;
}

// Every popup waits by the first rule's timers.
void ManagerPopups::ReadTimers()
{
    const auto& rules = Rules();
    // With no usable first rule the timers keep their previous values.
    if (rules.empty() || !rules.front()) return;
    popupsRegularTimer = rules.front()->regularTimer;
    firstTimer = rules.front()->firstTimer;
    firstSessionTimer = rules.front()->firstSessionTimer;
}

// An elapsed time equal to the wait already counts as over, and forceShowPopups skips the wait
// altogether.
bool ManagerPopups::IsTimerOver() { return forceShowPopups || chrono.GetElapsedTime() >= popupTimer; }

void ManagerPopups::RestartChrono()
{
    popupTimer = popupsRegularTimer;
    chrono.Start();
}

PopupBehaviour* ManagerPopups::GetPopup(ABTest_popups::PopupType type) const
{
    for (const std::shared_ptr<PopupBehaviour>& rule : Rules()) {
        // The configuration still owns the rule; the caller gets a plain pointer that is valid
        // only as long as the rule list is.
        if (rule && rule->popupType == type) return rule.get();
    }
    return nullptr;
}

bool ManagerPopups::CheckConditions(const PopupBehaviour& popup) const
{
    // The limit is exclusive: with timesPerSession 0 even a counter of 0 is refused, so such a
    // rule is never shown.
    if (popup.timesShowed >= popup.timesPerSession) return false;
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // The profile must have reached the rule's session count: sessions 3 refuses a player with 2
    // and accepts one with 3. No profile means no popup.
    if (!record || record->playerSessions() < popup.sessions) return false;
    switch (popup.popupType) {
    case ABTest_popups::PopupType::rate_us: return CheckRateUsConditions(&popup);
    case ABTest_popups::PopupType::starter_pack: return CheckStarterPackConditions();
    case ABTest_popups::PopupType::daily_reward: return CheckDailyRewardConditions();
    default: return false;
    }
}

bool ManagerPopups::CheckRateUsConditions(const PopupBehaviour* popup) const
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    // ShowPopup adds 1 to the saved count at each showing, so counts 0 and 1 pass and 2 is
    // refused: at most two showings per profile, and none after a click.
    return popup && record && !record->rateUsclicked() && record->rateUsShowedTimes() <= 1 && !dontShowRateUs;
}

bool ManagerPopups::CheckStarterPackConditions() const
{
    TimeManager* clock = TimeManager::instance();
    TimeDataInfo* data = clock ? clock->GetData() : nullptr;
    return data && data->RemainingStarterPackTime().Ticks() > 0;
}

bool ManagerPopups::CheckDailyRewardConditions() const
{
    const ManagerRewards* rewards = ManagerRewards::instance();
    return rewards && rewards->IsDailyRewardReadyToBeClaimed();
}

// The best candidate is the first rule met with the smallest priority; the second one is kept as the way out
// when the best is the popup shown last.
bool ManagerPopups::ShowPopupIfNeeded(ABTest_popups::Placements placement)
{
    // Tested first, so the flag is used up by this request even if the wait or dontShowPopups
    // would have refused it anyway.
    if (std::exchange(dontShowNow, false)) return false;
    if (dontShowPopups) return false;
    // A negative res means no candidate yet, so rule priorities are expected to be 0 or more.
    int res = -1;
    int auxRes = -1;
    auto typeToShow = ABTest_popups::PopupType::none;
    auto auxTypeToShow = ABTest_popups::PopupType::none;
    if (!IsTimerOver()) return false;
    for (const std::shared_ptr<PopupBehaviour>& rule : Rules()) {
        if (!rule) continue;
        const auto& screens = rule->availableScreens;
        if (std::find(screens.begin(), screens.end(), placement) == screens.end() || !CheckConditions(*rule)) continue;
        const int p = rule->priority;
        // The first candidate fills both places, so with a single candidate the two types are
        // equal. Priorities 3, 1, 2 run like this: 3 fills both, 1 takes the lead and pushes 3 to
        // second, then 2 replaces 3 as second.
        if (res < 0) {
            res = auxRes = p;
            typeToShow = auxTypeToShow = rule->popupType;
        } else if (p < res) {
            auxRes = res;
            auxTypeToShow = typeToShow;
            res = p;
            typeToShow = rule->popupType;
        } else if (p < auxRes || auxRes == res) {
            auxRes = p;
            auxTypeToShow = rule->popupType;
        }
    }
    // A lone candidate that was also shown last is shown again, since both types are the same.
    // With no candidate, lastPopup goes back to none.
    const bool second = typeToShow == lastPopup && auxTypeToShow != ABTest_popups::PopupType::none;
    lastPopup = second ? auxTypeToShow : typeToShow;
    if (lastPopup == ABTest_popups::PopupType::none) return false;
    ShowPopup(lastPopup);
    // The wait is not restarted here; that happens only through RestartChrono.
    lastPlacement = placement;
    lastTriggerType = TriggerType::passive;
    return true;
}

void ManagerPopups::ShowPopup(ABTest_popups::PopupType type)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    if (type == ABTest_popups::PopupType::rate_us) {
        navigation->ShowPopUp<UIRateUs>();
        if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) record->SetRateUsShowedTimes(record->rateUsShowedTimes() + 1);
    } else if (type == ABTest_popups::PopupType::starter_pack) {
        // The placement marks a purchase made from this offer as coming from a popup the game
        // opened by itself.
        if (auto* offer = navigation->ShowPopUp<UIStarterPackPopUp>()) offer->placement = InAppsManager::Placements_Purchase::popup_pasive;
    } else if (type == ABTest_popups::PopupType::daily_reward) {
        navigation->ShowPopUp<UIDailyReward>();
    }
}

void ManagerPopups::RateUsClick()
{
    // Saved before the link is tried, so rate-us stays off for this profile even if the page does
    // not open.
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) record->SetRateUsclicked(true);
    ManagerAnalytics::FirePopUpClicked(NameOf(ABTest_popups::PopupType::rate_us));
    OpenStorePage();
}

void ManagerPopups::OpenStorePage()
{
    // storePageURL is a public field that can change at run time, so it is checked at each
    // opening.
    if (!IsSafeLinkURL(storePageURL)) {
        engine().log().Error("ManagerPopups: the store page link is not a safe https link; nothing opens");
        return;
    }
    LinkOpener* links = GameHost::links();
    if (!links) return;
    const LinkOpen result = links->OpenURL(storePageURL);
    if (!result.error.empty()) engine().log().Error("ManagerPopups: " + result.error);
}
