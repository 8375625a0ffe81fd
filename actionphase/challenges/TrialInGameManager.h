// A trial challenge: a chain of checkpoints, one shown at a time, to a finish; the score is the time, lower is
// better, and reaching the finish always completes the run.
#pragma once

#include "actionphase/challenges/ZAV_WaypointElement.h"
#include <vector>

#include "actionphase/challenges/ChallengeInGameManager.h"


class TrialInGameManager : public ChallengeInGameManager {
public:
    float TotalSeconds = 0.0f;
    std::vector<Ref<ZAV_WaypointElement>> wayPointList;
    int currentWayPoint = 0;

    void WayPointTriggered();

protected:
    void Update() override;
    void StartChallenge() override;
    void FinishChallenge(bool& success, bool& _rewardWithCurrency) override;
    void ConfigureSpawnPoint_ResetChallenge() override;
};
