// The controller of one challenge scene, loaded over the driving scene. It puts the driving scene into challenge
// mode, spawns the run's car at the start, plays the travelling camera, waits for the start button and the first
// throttle, then runs the kind's rules (the subclasses) until the run ends: braking the car to a stop, the end
// interstitial, the result and the reward popups. A retry reloads the sector and the challenge scene with the
// car that was driven; "continue" reloads the driving scene at the stored spawn point.
#pragma once

#include "monetization/store/UIBonification.h"
#include "platform/timeline.h"
#include "actionphase/challenges/ChallengeState.h"
#include "frame/Chronometer.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/Scenes.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/ChallengeID.h"

class ActionPhaseLogic;
class CarInfo;
class ChallengeInfo;
struct AdError;
class ManagerScenes;
class NavPopUp;
class UINavigationManager;
class ZAV_CarInput;

class ChallengeInGameManager : public ZUNO::SceneSingleton<ChallengeInGameManager> {
public:
    static constexpr float kTimeLineSpeed = 0.5f;
    static constexpr float kStartSquaredSpeed = 0.1f;   // the car counts as moving from √0.1 m/s
    static constexpr float kBrakingStartDrag = 2.0f;
    static constexpr float kBrakingEndDrag = 50.0f;
    static constexpr float kBrakingDragPerSecond = 3.0f;

    static inline Event<ChallengeID, ChallengeState> ChallangeStateChanged;
    static void ResetForNewRun() { ChallangeStateChanged.Clear(); }
    TORVANE_RUN_WIDE_STATE(ChallengeInGameManager);

    bool RespawningPlayer() const { return respawningPlayer; }
    void SetRespawningPlayer(bool value) { respawningPlayer = value; }

    // The start button of the pre-challenge popup.
    void InitClick();
    // The retry of the pause screens and the result popup.
    virtual void ResetChallenge();
    // Ends the run; a second request after the end is ignored.
    void EndChallenge();
    ChallengeType GetChallengeType() const { return challengeType; }
    ChallengeState GetState() const { return challengeState; }
    bool CheckNotInitChallenge() const { return !initChallenge; }
    void AbandonedChallenge() { initChallenge = false; }

    bool IsRecord = false;
    ChallengeID challengeID = ChallengeID::none;
    Scenes mapSector = Scenes::None;
    Ref<GameObject> startPoint;
    float timeLineSpeed = kTimeLineSpeed;
    Ref<PlayableDirector> playableDirector;
    bool initChallenge = false;
    Chronometer chronometer;
    ChallengeType challengeType = ChallengeType::none;
    ChallengeState challengeState = ChallengeState::TravellingCam;
    float carDragSaved = 0.0f;
    Ref<UIBonification> _rewardBonificationPopup;
    bool instanceCompleted = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void PreStartChallenge();
    virtual void StartChallenge();
    virtual void FinishChallenge(bool& success, bool& _rewardWithCurrency);
    virtual void CarStationary() {}
    virtual void InstantiateCar();
    virtual void CameraTravelling();
    virtual void ConfigureSpawnPoint_ActionPhase();
    virtual void ConfigureSpawnPoint_ResetChallenge();

    // The pose of the scene's car, raised 0.3 m, becomes the stored return point (destruction and radar).
    void StoreCarPoseAsReturnPoint(const GameObject* car) const;
    ZAV_CarInput* SceneCarInput() const;
    // The catalogue entry of this scene's challenge, or null.
    ChallengeInfo* Entry() const;
    // The car this challenge unlocks, or null.
    CarInfo* UnlockedCar() const;
    // This challenge unlocks a car that is neither owned nor ready to claim.
    bool CarStillToEarn() const;
    // Every challenge of the unlocked car's list is completed; false without such a car.
    bool IsLastChallengeCompleted() const;
    // Pays the run's soft currency, and its hard currency when configured above 0.
    void PayRewards(int source) const;
    // A run that did not pay earned the car: reported once every challenge the car asks for is completed.
    void ReportCarUnlocked(CarUnlockedBy_Original unlockType) const;
    void SetState(ChallengeState state, bool raise);

    Ref<ManagerScenes> managerScenes;
    Ref<ActionPhaseLogic> actionPhaseLogic;
    Ref<UINavigationManager> navigationManager;

private:
    void StartRun();
    void StartRetry();
    void DoEndTravelling();
    void DoPreStartChallenge();
    void OnNewCarInput(ZAV_CarInput* carInput);
    void OnPlayableDirectorStopped();
    void EndChallengeCallback();
    void ShowPostChallenge(bool success);
    void ShowRewardPopup();
    void CheckRewardsHide(NavPopUp* popUp);
    void ChangeScene(Scenes actual, Scenes to);
    void SetGameplayCameraEnabled(bool enabled);
    void ListenToEndInterstitial(bool listen);
    void EndInterstitialFailed(const AdError& error);
    Routine HoldUntilGrounded();
    Routine WaitForGas();
    Routine Braking();

    bool respawningPlayer = false;
    bool endCallbackDone = false;
};
