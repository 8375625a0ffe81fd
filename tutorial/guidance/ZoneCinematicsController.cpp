/*
 * Chooses which beacon to show the player and records the zones reached. Start leaves at once
 * outside Traffic mode; otherwise it builds the candidate list and calls OnZoneLoaded, which
 * collects the garages and turns checkBeacons on. Update then measures time and distance, and
 * RefreshCurrentBeacon registers the best candidate with the HUD. Its callback, OnBeaconReached,
 * updates the player record, the visited flags and the candidates, in that order. DeleteThisSystem
 * ends the guidance from several places, and the deleted flag keeps later zone events from
 * restarting it.
 */
#include "tutorial/guidance/ZoneCinematicsController.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/BuildFlavour.h"
#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicController.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "tutorial/guidance/Beacon.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/BeaconManager.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

namespace ZUNO::FTUE {
namespace {
// The Zone values serve directly as masks on zonesVisitedMask, so Airport and Forest must stay
// separate bits.
constexpr int kAirportBit = static_cast<int>(Zone::Airport);
constexpr int kForestBit = static_cast<int>(Zone::Forest);

UIActionPhaseLogic* Hud() { return UIActionPhaseLogic::instance(); }

void UnRegisterAll()
{
    if (UIActionPhaseLogic* hud = Hud()) hud->UnRegisterAllBeacons(false);
}

void SetActive(const Ref<Beacon>& beacon, bool on)
{
    if (beacon) beacon->gameObject().SetActive(on);
}

// A null beacon matches nothing, not even a member that is unset; a plain comparison would call
// those two equal.
bool Is(const Beacon* beacon, const Ref<Beacon>& member) { return beacon && beacon == member.get(); }
}  // namespace

float ZoneCinematicsController::TotalMetersDriven()
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    return record ? record->totalMetersDriven() : 0.0f;
}

std::vector<Beacon*> ZoneCinematicsController::ZoneAndGarageBeacons() const
{
    return {bCityToAirport.get(), bCityToOffroad.get(), bOffroadToAirport.get(), bAirportToOffroad.get(),
            bGarageCity1.get(),   bGarageCity2.get(),   bGarageOffroad.get(),    bGarageAirport.get()};
}

void ZoneCinematicsController::Start()
{
    // Leaves before NewGameState is subscribed and before any beacon is touched.
    const ManagerScenes* scenes = ManagerScenes::instance();
    if (!scenes || scenes->currentGameMode != GameMode::Traffic) {
        DeleteThisSystem();
        return;
    }
    checkBeacons = false;
    RefreshInternalFlags();
    for (Beacon* beacon : ZoneAndGarageBeacons()) {
        if (beacon) beacon->Deactivate();
    }
    FillCandidatesList();
    // Takes the current total as the baseline, so that metres driven before this drive do not
    // count towards the first check.
    lastMetersDriven = TotalMetersDriven();
    ActionPhaseLogic::NewGameState.Add(this, &ZoneCinematicsController::OnNewGamestate);
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // Runs the zone step once by hand, so that the garages are collected and the checks start
    // without waiting for the next zone event.
    OnZoneLoaded(driver ? driver->currentZone : Zone::None);
}

void ZoneCinematicsController::OnEnable()
{
    CinematicController::CinematicStart.Add(this, &ZoneCinematicsController::OnCinematicStart);
    ManagerScenes::OnZoneLoaded.Add(this, &ZoneCinematicsController::OnZoneLoaded);
}

void ZoneCinematicsController::OnDisable()
{
    CinematicController::CinematicStart.Remove(this, &ZoneCinematicsController::OnCinematicStart);
    ManagerScenes::OnZoneLoaded.Remove(this, &ZoneCinematicsController::OnZoneLoaded);
}

void ZoneCinematicsController::OnDestroy()
{
    // These two events are subscribed outside OnEnable, so OnDisable does not remove them.
    ActionPhaseLogic::NewGameState.Remove(this, &ZoneCinematicsController::OnNewGamestate);
    CinematicController::CinematicComplete.Remove(this, &ZoneCinematicsController::OnCinematicCompleted);
}

void ZoneCinematicsController::RefreshInternalFlags()
{
    // Without a record everything counts as not visited.
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    const int mask = record ? record->zonesVisitedMask() : 0;
    airportVisited = (mask & kAirportBit) != 0;
    offroadVisited = (mask & kForestBit) != 0;
    garageVisited = record && record->garageVisited();
}

// Rebuilds the list from the visited flags, so RefreshInternalFlags must run first when the record
// has changed. With the airport visited and the off-road zone not, the candidates are
// bCityToOffroad and bAirportToOffroad. Garage beacons join only when both zones are visited and
// no garage is. Unset beacons may enter the list; GetNearestBeacon skips them.
void ZoneCinematicsController::FillCandidatesList()
{
    beaconCandidates.clear();
    const auto pair = [this](bool visited, const Ref<Beacon>& first, const Ref<Beacon>& second) {
        SetActive(first, !visited);
        SetActive(second, !visited);
        if (visited) return;
        beaconCandidates.push_back(first);
        beaconCandidates.push_back(second);
    };
    pair(airportVisited, bCityToAirport, bOffroadToAirport);
    pair(offroadVisited, bCityToOffroad, bAirportToOffroad);
    const Ref<Beacon>* garageBeacons[] = {&bGarageCity1, &bGarageCity2, &bGarageOffroad, &bGarageAirport};
    if (airportVisited && offroadVisited && !garageVisited) {
        for (const Ref<Beacon>* beacon : garageBeacons) {
            SetActive(*beacon, true);
            beaconCandidates.push_back(*beacon);
        }
    } else if (garageVisited) {
        for (const Ref<Beacon>* beacon : garageBeacons) SetActive(*beacon, false);
    }
}

void ZoneCinematicsController::OnZoneLoaded(Zone)
{
    // A zone event that still arrives after DeleteThisSystem must not turn the checks on again.
    if (deleted) return;
    if (offroadVisited && airportVisited && garageVisited) {
        // Raised only on this path; the other calls of DeleteThisSystem end the guidance without
        // the event.
        AllZonesJustVisited.Raise();
        DeleteThisSystem();
        return;
    }
    garages.clear();
    for (ZAV_ExteriorPaintGarage_SceneTrigger* garage : engine().FindObjectsOfType<ZAV_ExteriorPaintGarage_SceneTrigger>())
        garages.emplace_back(garage);
    CheckGarages();
    checkBeacons = true;
}

void ZoneCinematicsController::Update()
{
    if (IsDeveloperBuild()) DeveloperKeys();
    if (!checkBeacons) return;
    etLastCheck += engine().time().deltaTime();
    const float driven = TotalMetersDriven();
    edLastCheck += driven - lastMetersDriven;
    lastMetersDriven = driven;
    // Both sums keep growing until both limits are met. After 2.5 s and 30 m nothing happens;
    // after 6 s and 51 m the beacon is chosen again and both sums return to zero.
    if (etLastCheck < timeBetweenChecks || edLastCheck < distanceBetweenChecks) return;
    RefreshCurrentBeacon();
    etLastCheck = 0.0f;
    edLastCheck = 0.0f;
}

// Testers jump the guidance straight to the airport (K) or the off-road zone (L).
void ZoneCinematicsController::DeveloperKeys()
{
    const Input* input = Input::Of(engine());
    if (!input) return;
    const Ref<Beacon>* target = input->GetKeyDown(KeyCode::K) ? &bCityToAirport
                                : input->GetKeyDown(KeyCode::L) ? &bCityToOffroad
                                                                : nullptr;
    if (!target) return;
    UnRegisterAll();
    // The null callback means OnBeaconReached does not run for a beacon registered here, so this
    // class records no visit for it.
    if (UIActionPhaseLogic* hud = Hud(); hud && *target) hud->RegisterBeacon(target->get(), nullptr);
}

void ZoneCinematicsController::RefreshCurrentBeacon()
{
    // The car is looked up once and then kept. If there is none yet, Update still clears its sums,
    // so the next attempt waits for a full interval.
    if (!carTransform) {
        const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
        if (driver && driver->currentActionPhaseCarStatus) carTransform = &driver->currentActionPhaseCarStatus->gameObject();
        if (!carTransform) return;
    }
    Beacon* nearest = GetNearestBeacon(carTransform->transform().position());
    // No usable candidate is left, so there is nothing more to guide to.
    if (!nearest) {
        DeleteThisSystem();
        return;
    }
    if (currentBeacon) {
        // An unchanged choice keeps its registration. forceCheck overrides this after a garage
        // beacon was reached: OnBeaconReached has unregistered it, yet it can still be the nearest
        // candidate and then has to be registered again.
        if (nearest == currentBeacon.get() && !forceCheck) return;
        forceCheck = false;
        currentBeacon = nearest;
        UnRegisterAll();
    } else {
        currentBeacon = nearest;
    }
    GuideTo(currentBeacon.get());
    CheckGarages();
}

void ZoneCinematicsController::GuideTo(Beacon* beacon)
{
    UIActionPhaseLogic* hud = Hud();
    if (!hud) return;
    // The callback may run after this component is gone, so it holds a Ref and tests it before
    // use.
    hud->RegisterBeacon(beacon, [self = Ref<ZoneCinematicsController>(this)](Beacon* reached) {
        if (self) self->OnBeaconReached(reached);
    });
}

// The weight multiplies a squared distance, so a factor of 7 makes bCityToOffroad count as about
// 2.65 times farther away. At 100 m it scores 70000 and loses to another beacon at 200 m, which
// scores 40000; at 70 m it scores 34300 and wins.
float ZoneCinematicsController::Weight(const Beacon* beacon) const
{
    return Is(beacon, bCityToOffroad) ? kCityToOffroadWeight : 1.0f;
}

Beacon* ZoneCinematicsController::GetNearestBeacon(const Vector3& carPosition) const
{
    Beacon* choice = nullptr;
    float best = 0.0f;
    for (const Ref<Beacon>& candidate : beaconCandidates) {
        if (!candidate) continue;
        const float score = (candidate->transform().position() - carPosition).sqrMagnitude() * Weight(candidate.get());
        // The strict comparison keeps the earlier candidate on a tie.
        if (!choice || score < best) {
            choice = candidate.get();
            best = score;
        }
    }
    return choice;
}

// Here no_physical_garage means that the beacon is null or is not one of the four garage beacons.
ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID ZoneCinematicsController::GarageOf(const Beacon* beacon) const
{
    if (Is(beacon, bGarageCity1)) return Garage_ID::city_0;
    if (Is(beacon, bGarageCity2)) return Garage_ID::city_1;
    if (Is(beacon, bGarageOffroad)) return Garage_ID::offroad_0;
    if (Is(beacon, bGarageAirport)) return Garage_ID::airport_0;
    return Garage_ID::no_physical_garage;
}

void ZoneCinematicsController::CheckGarages()
{
    const Garage_ID id = GarageOf(currentBeacon.get());
    // While a zone beacon is current, the garage highlights stay as they are.
    if (id != Garage_ID::no_physical_garage) ActivateGarageHalo(id);
}

void ZoneCinematicsController::ActivateGarageHalo(Garage_ID id)
{
    for (const Ref<ZAV_ExteriorPaintGarage_SceneTrigger>& garage : garages) {
        // Also switches off every other garage in the list, so the highlight moves along with the
        // beacon.
        if (garage) garage->ToggleHighLight(garage->id == id);
    }
}

void ZoneCinematicsController::OnBeaconReached(Beacon* beacon)
{
    CinematicController::CinematicComplete.Remove(this, &ZoneCinematicsController::OnCinematicCompleted);
    CinematicController::CinematicComplete.Add(this, &ZoneCinematicsController::OnCinematicCompleted);
    // Checks pause here until OnCinematicCompleted turns them on again; a garage beacon does not
    // wait for that and resumes them below.
    checkBeacons = false;
    if (UIActionPhaseLogic* hud = Hud()) hud->UnRegisterBeacon(beacon, false);
    etLastCheck = 0.0f;
    edLastCheck = 0.0f;
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    const int mask = record ? record->zonesVisitedMask() : 0;
    if (Is(beacon, bCityToAirport) || Is(beacon, bOffroadToAirport)) {
        // The OR keeps zones recorded earlier. The flags are read back from the record, so the
        // mask has to be written before the refresh.
        if (record) record->SetZonesVisitedMask(mask | kAirportBit);
        RefreshInternalFlags();
    } else if (Is(beacon, bCityToOffroad) || Is(beacon, bAirportToOffroad)) {
        if (record) record->SetZonesVisitedMask(mask | kForestBit);
        RefreshInternalFlags();
    }
    if (GarageOf(beacon) != Garage_ID::no_physical_garage) {
        checkBeacons = true;
        forceCheck = true;
    }
    // Saving comes after the mask is written, so that the new zone is in the record by then.
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    FillCandidatesList();
}

const std::string& ZoneCinematicsController::TipKeyFor(Zone destination) const
{
    if (destination == Zone::Forest) return key_mission_01_AdditionalText_01;
    if (destination == Zone::Airport) return key_mission_01_AdditionalText_02;
    return key_cinematic_garage_tip;
}

void ZoneCinematicsController::OnCinematicStart(CinematicTrigger* trigger)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    CinematicCanvas* canvas = navigation ? navigation->GetScreen<CinematicCanvas>() : nullptr;
    if (!canvas || !trigger) return;
    canvas->SetupCinematicTip({}, TipKeyFor(trigger->to));
}

void ZoneCinematicsController::OnCinematicCompleted(CinematicTrigger*)
{
    // Unsubscribes itself, so it answers one completion for each beacon reached.
    CinematicController::CinematicComplete.Remove(this, &ZoneCinematicsController::OnCinematicCompleted);
    checkBeacons = true;
}

void ZoneCinematicsController::OnNewGamestate(ActionPhaseLogic::GameState state)
{
    // Entering a challenge clears the beacons and stops the checks; other states change nothing
    // here.
    if (state != ActionPhaseLogic::GameState::ChallengeMode) return;
    UnRegisterAll();
    checkBeacons = false;
}

// Also called for a mode other than Traffic and when the candidates run out, so
// allZonesAlreadyVisited says that the guidance has ended, not that the record holds every zone.
// NewGameState stays subscribed until OnDestroy.
void ZoneCinematicsController::DeleteThisSystem()
{
    allZonesAlreadyVisited = true;
    checkBeacons = false;
    deleted = true;
    CinematicController::CinematicStart.Remove(this, &ZoneCinematicsController::OnCinematicStart);
    CinematicController::CinematicComplete.Remove(this, &ZoneCinematicsController::OnCinematicCompleted);
    beaconCandidates.clear();
    if (BeaconManager::instance()) UnRegisterAll();
    engine().Destroy(gameObject());
}

void ZoneCinematicsController::SkipBeacons()
{
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) {
        record->SetZonesVisitedMask(record->zonesVisitedMask() | kAirportBit | kForestBit);
        record->SetGarageVisited(true);
    }
    // The flags are set directly, so skipping works without a record too. OnZoneLoaded then finds
    // all three set, raises AllZonesJustVisited and removes the guidance; it ignores its zone
    // argument.
    airportVisited = offroadVisited = garageVisited = true;
    OnZoneLoaded(Zone::None);
}

}  // namespace ZUNO::FTUE
