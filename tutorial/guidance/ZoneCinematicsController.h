// The guidance of a new player in a Traffic drive: on-screen beacons lead first to the zones not yet visited
// (the airport, the off-road zone), then to the drive-in garages. Reaching a zone beacon records the zone in
// the player record; once the airport, the off-road zone and a garage are all visited the guidance raises
// AllZonesJustVisited and removes itself. The nearest beacon is picked again only after both 2 s of game time
// and 50 m of driving, so a parked or slow car is never re-guided.
#pragma once

#include <string>
#include <vector>

#include "actionphase/driving/ActionPhaseGameState.h"
#include "platform/math.h"

#include "platform/component.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/guidance/ZAV_ExteriorPaintGarage_SceneTrigger.h"
#include "world/Zone.h"

class CinematicTrigger;
class GameObject;

namespace ZUNO::FTUE {

class ZoneCinematicsController : public Component {
public:
    static constexpr float kTimeBetweenChecks = 2.0f;
    static constexpr float kDistanceBetweenChecks = 50.0f;
    static constexpr float kCityToOffroadWeight = 7.0f;

    static inline bool allZonesAlreadyVisited = false;
    static inline Event<> AllZonesJustVisited;

    void SkipBeacons();
    // The localisation key of the narrative tip of a zone cinematic that leads into `destination`.
    const std::string& TipKeyFor(Zone destination) const;

    std::string key_mission_01_AdditionalText_01;   // into the off-road zone
    std::string key_mission_01_AdditionalText_02;   // into the airport
    std::string key_cinematic_garage_tip;           // any other destination
    Ref<Beacon> bCityToAirport, bCityToOffroad, bOffroadToAirport, bAirportToOffroad;
    Ref<Beacon> bGarageCity1, bGarageCity2, bGarageOffroad, bGarageAirport;

    float etLastCheck = 0.0f;
    const float timeBetweenChecks = kTimeBetweenChecks;
    float edLastCheck = 0.0f;
    const float distanceBetweenChecks = kDistanceBetweenChecks;
    float lastMetersDriven = 0.0f;
    std::vector<Ref<Beacon>> beaconCandidates;
    Ref<Beacon> currentBeacon;
    Ref<GameObject> carTransform;
    bool checkBeacons = false;
    bool forceCheck = false;
    bool airportVisited = false;
    bool offroadVisited = false;
    bool garageVisited = false;
    std::vector<Ref<ZAV_ExteriorPaintGarage_SceneTrigger>> garages;

    static void ResetForNewRun()
    {
        allZonesAlreadyVisited = false;
        AllZonesJustVisited.Clear();
    }
    TORVANE_RUN_WIDE_STATE(ZoneCinematicsController);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    using Garage_ID = ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID;

    void RefreshInternalFlags();
    void FillCandidatesList();
    void OnZoneLoaded(Zone zone);
    void DeveloperKeys();
    void RefreshCurrentBeacon();
    Beacon* GetNearestBeacon(const Vector3& carPosition) const;
    float Weight(const Beacon* beacon) const;
    void CheckGarages();
    void ActivateGarageHalo(Garage_ID id);
    Garage_ID GarageOf(const Beacon* beacon) const;
    void OnBeaconReached(Beacon* beacon);
    void OnCinematicStart(CinematicTrigger* trigger);
    void OnCinematicCompleted(CinematicTrigger* trigger);
    void OnNewGamestate(ActionPhaseGameState state);
    void DeleteThisSystem();
    void GuideTo(Beacon* beacon);
    std::vector<Beacon*> ZoneAndGarageBeacons() const;
    static float TotalMetersDriven();

    bool deleted = false;
};

}  // namespace ZUNO::FTUE
