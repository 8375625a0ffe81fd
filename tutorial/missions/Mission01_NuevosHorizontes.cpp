/*
 * Sends the player from the city across the borders to the forest and the airport, and completes
 * once both have been reached. StartMission collects the border triggers, then a repeating search
 * picks the nearest one leading to an undiscovered zone and puts a beacon there. Crossing that
 * trigger marks its zone and ends the search; when its cinematic is over, the progress is reported
 * and either a new search starts or FinishRoutine completes the mission. zones_visited_mask
 * decides which triggers stay active, and triggers and beaconsHelpers run in step, one helper per
 * index.
 */
#include "tutorial/missions/Mission01_NuevosHorizontes.h"

#include <memory>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerSaveGame.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicController.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "tutorial/guidance/Beacon.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace ZUNO::FTUE {

namespace {

const ABTest_Missions_Economy* Economy()
{
    const RemoteConfig* remote = RemoteConfig::instance();
    const RemoteData* data = remote ? remote->inGameData.get() : nullptr;
    return data ? &data->abtest_missions_economy : nullptr;
}

// The last object of the hierarchy in depth-first order, inactive ones included; the root without children.
GameObject& LastInHierarchy(GameObject& root)
{
    // For a root with children A and B, where B has a child C, the walk takes the last child each
    // time and ends at C.
    Transform* at = &root.transform();
    while (at->childCount() > 0) at = at->GetChild(at->childCount() - 1);
    return at->gameObject();
}

UIActionPhaseLogic* Ui()
{
    return UIActionPhaseLogic::instance();
}

}  // namespace

void Mission01_NuevosHorizontes::Activate()
{
    Mission::Activate();
    const ABTest_Missions_Economy* economy = Economy();
    if (!economy) return;
    // Copied into data because GiveCurrencyReward pays from these fields; without a configuration
    // the mission keeps the values it was set up with.
    data.rewardAmount = static_cast<float>(economy->input_mission_1_reward);
    data.rewardAmountSecondTime = static_cast<float>(economy->input_mission_1_second_reward);
    data.rewardedMultiplierSecondTime = economy->input_mission_1_second_reward_multiplier;
}

// Reads the configuration directly, so the entry toast can show the amount before Activate has
// copied it into data.
float Mission01_NuevosHorizontes::GetRemoteConfigRewarded()
{
    const ABTest_Missions_Economy* economy = Economy();
    return economy ? static_cast<float>(economy->input_mission_1_reward) : data.rewardAmount;
}

float Mission01_NuevosHorizontes::GetRemoteConfigRewardedSecondTime()
{
    const ABTest_Missions_Economy* economy = Economy();
    return economy ? static_cast<float>(economy->input_mission_1_second_reward) : data.rewardAmountSecondTime;
}

// A replay of a completed mission starts from the city alone, so that its borders can be crossed again.
void Mission01_NuevosHorizontes::RestoreProgress()
{
    // Runs inside the base Activate, ahead of StartMission, which needs the mask to filter the
    // triggers.
    const DAO_FTUE* record = Record();
    savedZonesMask = record ? record->discoveredZonesMask() : 0;
    zones_visited_mask = GetMissionState() == MissionState::State::Complete ? 0 : savedZonesMask;
}

// What a replay discovers again never takes away what was saved before.
void Mission01_NuevosHorizontes::SaveProgress()
{
    // For a replay that reached just the forest after an earlier full run, the union still holds
    // the airport.
    if (DAO_FTUE* record = Record()) record->SetDiscoveredZonesMask(savedZonesMask | zones_visited_mask);
}

void Mission01_NuevosHorizontes::FirstBeaconShowed(Vector3)
{
    firstBeacon = false;
}

// The order matters: the car is needed for the distances, the triggers must be collected before
// the restored mask can switch them off, and the mask must be ready before the beacon search
// filters by it.
void Mission01_NuevosHorizontes::StartMission()
{
    Mission::StartMission();
    Subscribe();
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    _car = driver && driver->currentCarInput ? Ref<GameObject>(driver->currentCarInput->gameObject()) : Ref<GameObject>();
    CollectTriggers();
    RestoreMissionSaveData();
    ShowZoneBeacon(Zone::City);
    if (!data.miniTipboxKeys.empty()) ShowMiniTipBoxReminder(data.miniTipboxKeys[0]);
}

void Mission01_NuevosHorizontes::Subscribe()
{
    Unsubscribe();
    CinematicTrigger::OnCarTrigger.Add(this, &Mission01_NuevosHorizontes::OnOnCarTrigger);
    CinematicController::CinematicComplete.Add(this, &Mission01_NuevosHorizontes::OnCinematicCompleted);
    ManagerScenes::OnZoneLoaded.Add(this, &Mission01_NuevosHorizontes::OnOnZoneLoaded);
}

void Mission01_NuevosHorizontes::Unsubscribe()
{
    CinematicTrigger::OnCarTrigger.Remove(this, &Mission01_NuevosHorizontes::OnOnCarTrigger);
    CinematicController::CinematicComplete.Remove(this, &Mission01_NuevosHorizontes::OnCinematicCompleted);
    ManagerScenes::OnZoneLoaded.Remove(this, &Mission01_NuevosHorizontes::OnOnZoneLoaded);
}

// The border triggers of the loaded sectors, in scene order, each with its helper point.
void Mission01_NuevosHorizontes::CollectTriggers()
{
    triggers.clear();
    beaconsHelpers.clear();
    for (CinematicTrigger* trigger : engine().FindObjectsOfType<CinematicTrigger>(true)) {
        if (trigger->IsGarageTrigger() || trigger->from == Zone::None) continue;
        triggers.emplace_back(*trigger);
        GameObject* helper = HelperFor(*trigger);
        // A trigger without a helper stands in for itself, so both lists keep the same length and
        // ShowHelperBeacons can use one index for both.
        beaconsHelpers.emplace_back(helper ? *helper : trigger->gameObject());
    }
}

GameObject* Mission01_NuevosHorizontes::HelperFor(const CinematicTrigger& trigger) const
{
    const std::string name = trigger.GetAnimationTriggerName();
    for (const Ref<GameObject>& helper : helperPoints)
        if (helper && helper->name() == name) return helper.get();
    return nullptr;
}

int Mission01_NuevosHorizontes::NumZonesDiscovered() const
{
    int count = 0;
    for (Zone zone : {Zone::Forest, Zone::City, Zone::Airport})
        if (IsZoneDiscovered(zones_visited_mask, zone)) ++count;
    return count;
}

void Mission01_NuevosHorizontes::RestoreMissionSaveData()
{
    // Counted before City is marked, since the starting city is no progress. With just the forest
    // saved, progress is 1 and newZonesVisited, which includes the city, is 2.
    const int progress = (IsZoneDiscovered(zones_visited_mask, Zone::Forest) ? 1 : 0) +
                         (IsZoneDiscovered(zones_visited_mask, Zone::Airport) ? 1 : 0);
    SetZoneDiscovered(zones_visited_mask, Zone::City);
    newZonesVisited = progress + 1;
    UpdateProgressInfo(progress);
    DisableDiscoveredZoneTriggers();
}

void Mission01_NuevosHorizontes::DisableDiscoveredZoneTriggers()
{
    // City is marked from the start, so borders leading back to it are switched off as well.
    for (const Ref<CinematicTrigger>& trigger : triggers)
        if (trigger) trigger->gameObject().SetActive(!IsZoneDiscovered(zones_visited_mask, trigger->to));
}

void Mission01_NuevosHorizontes::ShowZoneBeacon(Zone forcedZone)
{
    currentZone = forcedZone;
    UpdateZoneTriggers(zoneTriggers, forcedZone);
    // The previous search is stopped first so that two never compete over the beacon.
    StopRoutine(SelectClosestTriggersRoutine);
    SelectClosestTriggersRoutine = StartRoutine(SelectClosestTriggers());
}

void Mission01_NuevosHorizontes::UpdateZoneTriggers(std::vector<Ref<CinematicTrigger>>& candidates, Zone zone)
{
    candidates.clear();
    for (const Ref<CinematicTrigger>& trigger : triggers)
        if (trigger && trigger->from == zone && !IsZoneDiscovered(zones_visited_mask, trigger->to)) candidates.push_back(trigger);
}

float Mission01_NuevosHorizontes::SqrDistanceToCar(const GameObject& target) const
{
    const GameObject* car = _car.get();
    // Squared distance is enough for comparing and saves the root. Without a car it is 0 for each
    // candidate, so the first one wins.
    return car ? (target.transform().position() - car->transform().position()).sqrMagnitude() : 0.0f;
}

// Runs on real time, so it keeps its rhythm while the game is slowed. Candidates whose sector went away drop out.
Routine Mission01_NuevosHorizontes::SelectClosestTriggers()
{
    for (;;) {
        // Crossing the target border sets this zone to None, which ends the search on its next
        // pass.
        if (currentZone == Zone::None) co_return;
        CinematicTrigger* nearest = nullptr;
        float nearestSqr = 0.0f;
        for (const Ref<CinematicTrigger>& candidate : zoneTriggers) {
            if (!candidate) continue;
            const float sqr = SqrDistanceToCar(candidate->gameObject());
            if (nearest && sqr >= nearestSqr) continue;
            nearest = candidate.get();
            nearestSqr = sqr;
        }
        if (!nearest) co_return;
        currentTrigger = *nearest;
        if (currentTrigger != lastTrigger) ShowHelperBeacons();
        // A positive _distanceToReset means the waypoint was reached and its beacon taken down;
        // once the car is farther than that from the border the beacon returns, and -1 disarms the
        // check until the next arrival.
        if (_distanceToReset > 0.0f && nearestSqr > _distanceToReset) {
            _distanceToReset = -1.0f;
            ShowHelperBeacons();
        }
        lastTrigger = currentTrigger;
        co_await WaitForSecondsRealtime{kSearchPeriodSeconds};
    }
}

void Mission01_NuevosHorizontes::ShowHelperBeacons()
{
    UIActionPhaseLogic* ui = Ui();
    if (ui) ui->UnRegisterAllBeacons(true);
    std::size_t index = 0;
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == currentTrigger) index = i;
    GameObject* helper = index < beaconsHelpers.size() ? beaconsHelpers[index].get() : nullptr;
    if (!helper || !ui) return;
    GameObject& waypoint = LastInHierarchy(*helper);
    currentWayPoints = {Ref<GameObject>(waypoint)};
    // Starting at 0 again lets OnWayPointReached arm the return distance for the new beacon.
    wayPointIndex = 0;
    BeaconData beacon;
    beacon.type = GetBeaconType(Zone::None);
    beacon.target = waypoint;
    beacon.radius = kHelperBeaconRadius;
    beacon.sonar = true;
    ui->RegisterBeacon(beacon, [self = Ref<Mission01_NuevosHorizontes>(*this)](Beacon* reached) {
        if (self) self->OnWayPointReached(reached);
    });
    FirstBeaconShowed(waypoint.transform().position());
}

// The type follows the current trigger's destination, not the argument; a destination other than
// forest or airport is logged as an error.
BeaconType Mission01_NuevosHorizontes::GetBeaconType(Zone) const
{
    const Zone destination = currentTrigger ? currentTrigger->to : Zone::None;
    if (destination == Zone::Forest) return BeaconType::offroad;
    if (destination == Zone::Airport) return BeaconType::airport;
    engine().log().Error("Wrong zone");
    return BeaconType::Destruction;
}

// The chain is one waypoint: once it is reached no beacon shows until the player drives off or a new target
// comes, and driving away from the border brings it back.
void Mission01_NuevosHorizontes::OnWayPointReached(Beacon* beacon)
{
    if (UIActionPhaseLogic* ui = Ui()) ui->UnRegisterBeacon(beacon, true);
    if (wayPointIndex == 0 && currentTrigger) {
        // Both terms are squared distances: reached 10 units from the border, the beacon returns
        // when the squared distance exceeds 100 plus kResetDistanceMargin.
        _distanceToReset = SqrDistanceToCar(currentTrigger->gameObject()) + kResetDistanceMargin;
    }
    ++wayPointIndex;
}

void Mission01_NuevosHorizontes::OnOnCarTrigger(CinematicTrigger* trigger)
{
    if (!trigger) return;
    // Only the border being aimed at counts as a discovery; the tips below are set for other
    // triggers too.
    if (trigger == currentTrigger.get()) {
        currentZone = Zone::None;
        if (UIActionPhaseLogic* ui = Ui()) ui->UnRegisterAllBeacons(true);
        SetZoneDiscovered(zones_visited_mask, trigger->to);
        Analytics_mission_01_zonediscovered.Raise(trigger->to);
        newZonesVisited = NumZonesDiscovered();
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    CinematicCanvas* canvas = navigation ? navigation->GetScreen<CinematicCanvas>() : nullptr;
    if (canvas && trigger->to == Zone::Airport) canvas->SetupCinematicTip("", airportTextKey);
    if (canvas && trigger->to == Zone::Forest) canvas->SetupCinematicTip("", offroadTextKey);
    _distanceToReset = -1.0f;
}

void Mission01_NuevosHorizontes::OnCinematicCompleted(CinematicTrigger* trigger)
{
    if (UIActionPhaseLogic* ui = Ui()) ui->FinishZoneTransitionCinematic(&data);
    if (!trigger || trigger != currentTrigger.get()) return;
    // The city is taken off the count: after the first border 2 gives progress 1, after the second
    // 3 gives 2 and the mission finishes.
    StartRoutine(UpdateProgressDelayed(newZonesVisited - 1));
    DisableDiscoveredZoneTriggers();
    if (newZonesVisited > 2) {
        StartRoutine(FinishRoutine());
        return;
    }
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    ShowZoneBeacon(driver ? driver->currentZone : Zone::None);
    if (!data.miniTipboxKeys.empty()) ShowMiniTipBoxReminder(data.miniTipboxKeys[0]);
}

// A sector load brings its border triggers; unless it is the target's destination, the search starts again from
// the zone the car is in.
void Mission01_NuevosHorizontes::OnOnZoneLoaded(Zone zone)
{
    CollectTriggers();
    DisableDiscoveredZoneTriggers();
    // A load of the target's destination is left to OnCinematicCompleted, which starts the next
    // search once the crossing's cinematic is over.
    if (currentTrigger && zone == currentTrigger->to) return;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    ShowZoneBeacon(driver ? driver->currentZone : Zone::None);
}

Routine Mission01_NuevosHorizontes::UpdateProgressDelayed(int progress)
{
    co_await WaitForSeconds{kProgressDelaySeconds};
    UpdateProgressInfo(progress);
}

void Mission01_NuevosHorizontes::ToggleInput(bool enabled)
{
    if (UIActionPhaseLogic* ui = Ui()) ui->ToggleHUDInput(enabled);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(enabled);
}

Routine Mission01_NuevosHorizontes::FinishRoutine()
{
    // Input is locked and the search stopped before the delay, so no new beacon appears meanwhile.
    // The loop then holds completion back while the game is paused.
    ToggleInput(false);
    StopRoutine(SelectClosestTriggersRoutine);
    co_await WaitForSeconds{kFinishDelaySeconds};
    for (;;) {
        const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
        if (!driver || driver->gameState != ActionPhaseLogic::GameState::Paused) break;
        co_await NextFrame{};
    }
    CompleteMission();
}

void Mission01_NuevosHorizontes::OnDisable()
{
    // The base saves the progress and stops the routines; input is then given back, because
    // FinishRoutine and CompleteMission switch it off and the object may go at any point after
    // that.
    Mission::OnDisable();
    ToggleInput(true);
    Unsubscribe();
}

}  // namespace ZUNO::FTUE
