// A destruction challenge: 60 seconds to knock over the scene's crashable groups; the run succeeds with at least
// `minCrashables`. Groups knocked over after the time ran out, until the result is taken, count too. The return
// point follows the car.
#pragma once

#include "actionphase/challenges/ChallengeInGameManager.h"

class NavScreen;
class ZAV_CrashableObject_ConnectedParent;

class CrashableInGameManager : public ChallengeInGameManager {
public:
    static constexpr float kRunSeconds = 60.0f;

    int minCrashables = 30;
    int maxTime = 60;
    float TotalSeconds = 0.0f;
    int TotalCrashed = 0;
    Event<int> TotalCrashedChanged;
    Ref<GameObject> playerCar;

    void OnCrashableTriggered(ZAV_CrashableObject_ConnectedParent* group);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void PreStartChallenge() override;
    void StartChallenge() override;
    void FinishChallenge(bool& success, bool& _rewardWithCurrency) override;
    void CarStationary() override;

private:
    void OnPanelShowed(NavScreen* screen);
    void StopCounting();
};
