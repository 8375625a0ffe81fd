// A button that opens the board of the challenge the player is at, about to start or has just finished, or the
// list of all boards (on a generic placement, or before any challenge was heard of); the tap is reported.
#pragma once

#include "actionphase/challenges/ChallengeState.h"
#include "platform/component.h"
#include "playerdata/ChallengeID.h"
#include "playerdata/social/Leaderboard.h"

class ChallengeEntryPointTrigger;

class UILeaderBoardButton : public Component {
public:
    void LeaderBoardClick();
    void OnInsideChallengeEntryPoint(ChallengeEntryPointTrigger* entryPoint);
    void OnChallangeStateChanged(ChallengeID id, ChallengeState state);

    bool genericLeaderBoards = false;
    Leaderboard::LeaderboardPlacement showPlacement = Leaderboard::LeaderboardPlacement::challenge_entry_point;
    ChallengeID currentChallengeID = ChallengeID::none;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
