// The airport's glass-breaking mission: a beacon leads to the site, where the marked panes count while the car
// stays within reach of it; the first break of a play runs a short slow motion with a flash. Every play begins
// with every pane whole again.
#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "tutorial/missions/Mission.h"

class Beacon;
class GameObject;
class ZAV_CrashableObject_Glass;

namespace ZUNO::FTUE {

class Mission04Glass;

class Mission04 : public Mission {
public:
    static constexpr float kSiteBeaconRadius = 100.0f;
    static constexpr float kSiteReachSqr = 22500.0f;   // 150 m
    static constexpr float kSiteCheckSeconds = 0.5f;
    static constexpr float kFirstBreakRampDown = 0.5f;
    static constexpr float kFirstBreakRampUp = 0.2f;
    static constexpr float kFirstBreakTimeScale = 0.01f;
    static constexpr float kCompletionHoldRealSeconds = 1.0f;

    // (car, glass id) per broken target; a hook for an analytics reporter.
    static inline Event<CarID, int> Analytics_Mission04_BrokenGlass;
    static void ResetForNewRun() { Analytics_Mission04_BrokenGlass.Clear(); }
    TORVANE_RUN_WIDE_STATE(Mission04);

    void Activate() override;
    float GetRemoteConfigRewarded() override;
    float GetRemoteConfigRewardedSecondTime() override;
    void Deactivate() override;
    void StartMission() override;
    void OnZoneChanged(Zone zone) override;

    void CheckNewZone(Zone zone);
    void UpdateGlasses();
    void OnElementBeaconReached(Beacon* beacon);
    void OnHitted(ZAV_CrashableObject_Glass* glass);

    Ref<GameObject> missionLocation;   // the mission site
    std::vector<Ref<GameObject>> planeCrashes;
    std::vector<Ref<Mission04Glass>> glasses;
    std::vector<Ref<ZAV_CrashableObject_Glass>> glassObjects;
    int currentCrashes = 0;
    Zone currentZone = Zone::None;

protected:
    void OnDisable() override;

private:
    void RegisterSiteBeacon();
    bool InReachOfSite() const;
    void ListenToBreaks(bool listen);
    // The reminder with the tip key of that index, when the data has one.
    void ShowTip(std::size_t index);
    Routine ElementBeaconReachedDistance();
    Routine CompleteMissionDelayed();

    RoutineHandle siteCheck;
    bool completing = false;
};

}  // namespace ZUNO::FTUE
