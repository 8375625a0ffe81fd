/*
 * Keeps the ID of the last challenge heard of, from an entry point, a state event or the run in
 * progress, and on a tap uses it to choose between that challenge's board and the general list.
 * The two static events are heard only between OnEnable and OnDisable, while the click handler is
 * added once in Start. Nothing here resets the ID, so it outlasts a disable.
 */
#include "actionphase/hud/UILeaderBoardButton.h"

#include <string>

#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ChallengeEntryPointTrigger.h"
#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/enum_names.h"
#include "platform/ui_widgets.h"
#include "playerdata/social/ManagerLeaderboard.h"

// These names go out as the "placement" value of the tap event; a placement without a name is
// reported as an empty string.
template <>
struct EnumNames<Leaderboard::LeaderboardPlacement> {
    using P = Leaderboard::LeaderboardPlacement;
    static constexpr std::pair<P, std::string_view> kNames[] = {{P::challenge_entry_point, "challenge_entry_point"},
                                                                {P::challenge_entry_before_start,
                                                                 "challenge_entry_before_start"},
                                                                {P::after_complete, "after_complete"}};
};

void UILeaderBoardButton::Start()
{
    if (Button* button = GetComponent<Button>()) button->onClick.Add(this, &UILeaderBoardButton::LeaderBoardClick);
}

// A button that comes up during a run (the result popup's) takes the run's challenge: it heard none of its states.
void UILeaderBoardButton::OnEnable()
{
    const ChallengeInGameManager* run = ChallengeInGameManager::instance();
    // A run without a challenge must not wipe an ID remembered earlier.
    if (run && run->challengeID != ChallengeID::none) currentChallengeID = run->challengeID;
    ChallengeEntryPointTrigger::InsideChallengeEntryPoint.Add(this, &UILeaderBoardButton::OnInsideChallengeEntryPoint);
    ChallengeInGameManager::ChallangeStateChanged.Add(this, &UILeaderBoardButton::OnChallangeStateChanged);
}

void UILeaderBoardButton::OnDisable()
{
    // The events are static and can outlive the button, so each Add in OnEnable needs its matching
    // Remove here.
    ChallengeEntryPointTrigger::InsideChallengeEntryPoint.Remove(this, &UILeaderBoardButton::OnInsideChallengeEntryPoint);
    ChallengeInGameManager::ChallangeStateChanged.Remove(this, &UILeaderBoardButton::OnChallangeStateChanged);
}

void UILeaderBoardButton::OnInsideChallengeEntryPoint(ChallengeEntryPointTrigger* entryPoint)
{
    // A null entry point leaves the last challenge in place.
    if (entryPoint) currentChallengeID = entryPoint->challenge;
}

void UILeaderBoardButton::OnChallangeStateChanged(ChallengeID id, ChallengeState)
{
    if (id != ChallengeID::none) currentChallengeID = id;
}

void UILeaderBoardButton::LeaderBoardClick()
{
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    // The entry stays null on a generic placement, without a catalogue or with no remembered
    // challenge; the generic flag wins even when an ID is known.
    const ChallengeInfo* entry = catalogue && !genericLeaderBoards && currentChallengeID != ChallengeID::none
                                     ? catalogue->GetChallengeByID(currentChallengeID)
                                     : nullptr;
    if (entry && entry->challenge) entry->challenge->leaderboard.ShowLeaderboard(showPlacement);
    else ManagerLeaderboard::leaderboardController.ShowLeaderboards(showPlacement);
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::login_social_button_tapped,
                                       {{"placement", std::string(EnumName(showPlacement).value_or(""))}});
}
