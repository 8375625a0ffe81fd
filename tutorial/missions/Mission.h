// The life every tutorial mission shares: activation (world slowed, collectibles and challenge entry points
// hidden), the intro screen on a first play, the mission board, the mission zones and leaving them, progress
// reports, completion with its slow motion, end screen and rewards, the saved state, the repeating mini tip and
// the teardown that gives the world back to free driving. Concrete missions add their goal through the virtuals
// and call the base first. Everything on screen is reached through UIActionPhaseLogic.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"
#include "playerdata/MissionState.h"
#include "tutorial/missions/MissionData.h"
#include "world/Zone.h"

class DAO_FTUE;

namespace ZUNO::FTUE {

class Mission : public Component {
public:
    static constexpr float kActivationTimeScale = 0.1f;
    static constexpr float kFrozenTimeScale = 0.00001f;
    static constexpr float kCompletionTimeScale = 0.05f;
    static constexpr float kCompletionRampDownSeconds = 0.5f;
    static constexpr float kCompletionRampUpSeconds = 0.8f;
    static constexpr int kFirstTimeMultiplier = 2;
    static constexpr float kBaseSecondTimeReward = 25.0f;
    static constexpr float kMiniTipFirstDelaySeconds = 2.5f;
    static constexpr float kMiniTipShowSeconds = 6.0f;
    static constexpr float kMiniTipRepeatSeconds = 60.0f;
    static constexpr float kBeaconAttentionPauseSeconds = 2.5f;
    static constexpr const char* kRewardSprite = "<sprite=\"SpriteAtlas\" index=12>";
    static constexpr const char* kCarSprite = " + <sprite=\"SpriteAtlas\" index=1>";
    static constexpr const char* kNewCarKey = "str_bonification_new_car";

    // Raised whenever a mission ends, completed or abandoned.
    static inline Event<> MissionCompleted;
    // Hooks for an analytics reporter; they send nothing themselves.
    // (missionID, current zone, in a mission zone, car, first time)
    static inline Event<std::string, Zone, bool, CarID, bool> Analytics_MissionStart;
    // (missionID, always false, car)
    static inline Event<std::string, bool, CarID> Analytics_MissionComplete;
    // (data, metres from the car to the first beacon of the run)
    static inline Event<MissionData, float> Analytics_MissionZoneBeaconShown;
    static inline Event<MissionData> Analytics_MissionZoneEnter;
    static inline Event<MissionData> Analytics_MissionRetryPanelShown;
    static inline Event<MissionData, bool> Analytics_MissionRetryPanelClosed;
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(Mission);

    bool active() const { return isActive; }

    virtual void Activate();
    virtual float GetRemoteConfigRewarded() { return data.rewardAmount; }
    virtual float GetRemoteConfigRewardedSecondTime();
    // The entry toast's reward line.
    virtual std::string GetStringRewareded();
    // Ends the run without reward (also the leave button's way out) and destroys the mission's object.
    virtual void Deactivate();
    // The saved state of data.missionID; an id without an entry reads ToDo and gets one. Templates are asked too.
    virtual MissionState::State GetMissionState() const;
    virtual void SetMissionState(MissionState::State state);
    virtual void SaveProgress() {}
    virtual void RestoreProgress() {}
    virtual void StartMission();
    // Each time a map zone finishes loading: leaving the mission zones after entering them abandons the run.
    virtual void OnZoneChanged(Zone newZone);
    // The first call after a start reports the distance from the car to the beacon; later calls do nothing.
    virtual void FirstBeaconShowed(Vector3 position);

    void CompleteMission();
    void UpdateProgressInfo(int current);
    void ShowMiniTipBoxReminder(const std::string& key);
    void StopMiniTipBoxReminder();
    void ShowMissionInfo();
    void UnShowMissionInfo();
    bool IsDialogEndFinished() const { return onDialogEndFinished; }

    MissionData data;
    bool playerVisitedMissionZone = false;
    bool onDialogEndFinished = false;
    bool firstTimeMission = false;
    bool firstBeacon = true;
    bool alreadyCompleted = false;
    RoutineHandle miniTipBoxReminder;

protected:
    // Routines stop, the zone handler goes and the progress is saved, also when the driving scene unloads.
    void OnDisable() override;
    // The player's car, or null.
    Transform* Car() const;
    CarID CurrentCar() const;
    bool InMissionZones(Zone zone) const;
    // The saved tutorial record, or null while no saved game runs.
    static DAO_FTUE* Record();

private:
    void ShowIntroDialog();
    void OnIntroDialogFinished();
    void OnEndScreenFinished();
    void GiveCarReward();
    void GiveCurrencyReward();
    void OnRewardPopupClosed();
    Routine MiniTipBoxReminder(std::string key);

    bool isActive = false;
};

}  // namespace ZUNO::FTUE
