// A radar challenge: speed traps passed in a fixed order, each recording the car's speed; the score is their
// sum. After the last trap the finish is shown, and reaching it ends the run, which always completes the
// challenge and always pays. The return point follows the car and its sector.
#pragma once

#include "actionphase/challenges/RadarTrigger.h"
#include "actionphase/challenges/ZAV_WaypointFinal.h"
#include <string>
#include <vector>

#include "actionphase/challenges/ChallengeInGameManager.h"

class NavScreen;

class RadarInGameManager : public ChallengeInGameManager {
public:
    static constexpr const char* kRadarKey = "str_challenge_radar_radar";

    float TotalVelocity = 0.0f;
    float LastRadarVelocity = 0.0f;
    std::string LastRadarName;
    std::vector<Ref<RadarTrigger>> radars;
    std::vector<float> radar_velocities;
    Ref<RadarTrigger> currentRadar;
    int currentRadarIndex = -1;
    Ref<ZAV_WaypointFinal> finalTrigger;
    Ref<GameObject> playerCar;
    Event<float, float, std::string> NewRadarTriggered;
    Event<Transform*> CurrentRadarChanged;

    RadarTrigger* GetCurentRadar() const { return currentRadar.get(); }
    void OnRadarTriggered(RadarTrigger* radar, float speed);

protected:
    void Start() override;
    void OnDisable() override;
    void PreStartChallenge() override;
    void FinishChallenge(bool& success, bool& _rewardWithCurrency) override;
    void CarStationary() override;
    void ConfigureSpawnPoint_ResetChallenge() override;

private:
    void SetUpRadars();
    void NextRadar();
    void OnPanelShowed(NavScreen* screen);
    void OnNewMapSectorLoaded(Scenes scene);
    void StopListeningToTraps();
};
