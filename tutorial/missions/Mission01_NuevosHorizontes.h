// The exploration mission: discover the off-road zone and the airport by crossing the zone borders. Every second
// of real time it picks the nearest border trigger that leads from the current zone to an undiscovered zone and
// guides the player there with a helper beacon; crossing that border counts the zone, and the mission completes
// once city, off-road zone and airport are all discovered. The discovered zones are kept in the tutorial record.
//
// The border triggers belong to the map sectors, so the mission collects the live ones when it starts and after
// each sector load; its helper points (children named by the trigger's cinematic name, "City_Airport") stand
// before the borders. A replay of a completed mission runs from the city alone, so it can be played through
// again; the saved zones keep what was discovered before.
#pragma once

#include <string>
#include <vector>

#include "tutorial/missions/Mission.h"
#include "ui/widgets/BeaconData.h"

class Beacon;
class CinematicTrigger;

namespace ZUNO::FTUE {

class Mission01_NuevosHorizontes : public Mission {
public:
    static constexpr float kHelperBeaconRadius = 40.0f;
    static constexpr float kResetDistanceMargin = 50.0f;   // squared metres
    static constexpr float kSearchPeriodSeconds = 1.0f;    // real time
    static constexpr float kProgressDelaySeconds = 1.0f;   // game time
    static constexpr float kFinishDelaySeconds = 1.0f;     // game time

    // Raised with the destination zone when the target border is crossed; a hook for analytics.
    static inline Event<Zone> Analytics_mission_01_zonediscovered;
    static void ResetForNewRun() { Analytics_mission_01_zonediscovered.Clear(); }
    TORVANE_RUN_WIDE_STATE(Mission01_NuevosHorizontes);

    void Activate() override;
    float GetRemoteConfigRewarded() override;
    float GetRemoteConfigRewardedSecondTime() override;
    void StartMission() override;
    void SaveProgress() override;
    void RestoreProgress() override;
    void FirstBeaconShowed(Vector3 position) override;

    void RestoreMissionSaveData();
    void ShowZoneBeacon(Zone forcedZone);
    void UpdateZoneTriggers(std::vector<Ref<CinematicTrigger>>& candidates, Zone zone);
    void ShowHelperBeacons();
    BeaconType GetBeaconType(Zone zone) const;
    void OnWayPointReached(Beacon* beacon);
    void OnOnCarTrigger(CinematicTrigger* trigger);
    void OnCinematicCompleted(CinematicTrigger* trigger);
    void OnOnZoneLoaded(Zone zone);
    void DisableDiscoveredZoneTriggers();

    static void SetZoneDiscovered(int& mask, Zone zone) { mask |= static_cast<int>(zone); }
    static bool IsZoneDiscovered(int mask, Zone zone) { return (mask & static_cast<int>(zone)) != 0; }
    int NumZonesDiscovered() const;

    int zones_visited_mask = 0;
    int newZonesVisited = 0;
    Ref<CinematicTrigger> currentTrigger;
    Ref<CinematicTrigger> lastTrigger;
    Ref<GameObject> _car;
    Zone currentZone = Zone::None;
    std::vector<Ref<CinematicTrigger>> zoneTriggers;
    RoutineHandle SelectClosestTriggersRoutine;
    std::vector<Ref<CinematicTrigger>> triggers;
    std::vector<Ref<GameObject>> beaconsHelpers;   // same index as triggers
    std::vector<Ref<GameObject>> helperPoints;     // the template's helper points, named by cinematic
    float _distanceToReset = -1.0f;
    std::string offroadTextKey;
    std::string airportTextKey;
    std::vector<Ref<GameObject>> currentWayPoints;
    int wayPointIndex = 0;

protected:
    void OnDisable() override;

private:
    void CollectTriggers();
    GameObject* HelperFor(const CinematicTrigger& trigger) const;
    Routine SelectClosestTriggers();
    Routine UpdateProgressDelayed(int progress);
    Routine FinishRoutine();
    float SqrDistanceToCar(const GameObject& target) const;
    void Subscribe();
    void Unsubscribe();
    void ToggleInput(bool enabled);

    int savedZonesMask = 0;   // the record's zones when the run began
};

}  // namespace ZUNO::FTUE
