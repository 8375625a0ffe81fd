/*
 * Runs the rock-crashing mission as timed routines driven by zone changes and crash reports.
 * Entering the forest zone starts the intro, which moves the car and ends by allowing the batch
 * markers, or allows the markers directly when the intro has already run. A crash report is
 * checked against the rocks list, counted, remembered in the static crashedRocks and followed by a
 * delayed removal; the one that reaches the goal starts completion. StartMission numbers the
 * batches, and the check relies on those ids.
 */
#include "tutorial/missions/Mission03.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "platform/game_object.h"
#include "platform/timeline.h"
#include "platform/transform.h"
#include "tutorial/cinematics/CinematicControllerFTUE.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/missions/Mission03RockBatch.h"
#include "tutorial/missions/Mission03TriggerListener.h"
#include "tutorial/missions/MissionsEconomy.h"

namespace ZUNO::FTUE {

namespace {
constexpr std::uint64_t kCrashListener = 1;
constexpr std::uint64_t kIntroListener = 2;
}  // namespace

// The cleared members are static and outlive a mission object, so without this a new run would
// start with rocks already gone and the intro marked as watched.
void Mission03::ResetForNewRun()
{
    crashedRocks.reset();
    cinematicWatched = false;
    Analytics_Mission03_CrashedStones.Clear();
}

// completing is cleared here so that a replay on the same object can finish again. The data keeps
// its own rewards when no economy is available.
void Mission03::Activate()
{
    Mission::Activate();
    completing = false;
    ListenToCrashes(true);
    if (const ABTest_Missions_Economy* economy = MissionsEconomy()) {
        data.rewardAmount = static_cast<float>(economy->input_mission_3_reward);
        data.rewardAmountSecondTime = static_cast<float>(economy->input_mission_3_second_reward);
        data.rewardedMultiplierSecondTime = economy->input_mission_3_second_reward_multiplier;
    }
}

float Mission03::GetRemoteConfigRewarded()
{
    const ABTest_Missions_Economy* economy = MissionsEconomy();
    return economy ? static_cast<float>(economy->input_mission_3_reward) : data.rewardAmount;
}

float Mission03::GetRemoteConfigRewardedSecondTime()
{
    const ABTest_Missions_Economy* economy = MissionsEconomy();
    return economy ? static_cast<float>(economy->input_mission_3_second_reward) : data.rewardAmountSecondTime;
}

// Batches crashed in an earlier play of the run are gone at once and already counted.
void Mission03::StartMission()
{
    Mission::StartMission();
    // The static flags survive between plays and only grow here: with 4 saved flags and 6 batches,
    // two false ones are appended and the first four keep their value.
    if (!crashedRocks) crashedRocks.emplace(rocks.size(), false);
    if (crashedRocks->size() < rocks.size()) crashedRocks->resize(rocks.size(), false);
    rocksCrashed = 0;
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        Mission03RockBatch* batch = rocks[i].get();
        if (!batch) continue;
        if ((*crashedRocks)[i]) {
            batch->Deactivate();
            ++rocksCrashed;
        }
        batch->rock_id = static_cast<int>(i);
    }
    UpdateProgressInfo(rocksCrashed);
    // The car may already stand in the forest zone, in which case no zone change would arrive to
    // start the intro.
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    CheckNewZone(driver ? driver->currentZone : Zone::None);
}

void Mission03::OnZoneChanged(Zone zone)
{
    // Must be taken before CheckNewZone overwrites currentZone, since RespawnCarDelayed picks the
    // start pose by the zone the car came from.
    previousZone = currentZone;
    Mission::OnZoneChanged(zone);
    if (!active()) return;
    CheckNewZone(zone);
}

void Mission03::CheckNewZone(Zone zone)
{
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->UnRegisterAllBeacons(true);
    if (zone == Zone::Forest) {
        Analytics_MissionZoneEnter.Raise(data);
        if (cinematicWatched) {
            AllowBeacons();
        } else {
            StartRoutine(RespawnCarDelayed());
            StartRoutine(DelayCinematics());
            // Set when the intro is launched, so leaving and re-entering the zone while it plays
            // does not begin a second one.
            cinematicWatched = true;
        }
    }
    currentZone = zone;
}

Routine Mission03::RespawnCarDelayed()
{
    co_await WaitForSeconds{kCarPlacementDelaySeconds};
    // Any zone but the city, including the initial None, selects the airport pose.
    const Ref<GameObject>& pose = previousZone == Zone::City ? spawnAfterCinematicCity : spawnAfterCinematicAirport;
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (!pose || !driver) co_return;
    driver->RespawnCar(pose->transform().position(), pose->transform().rotation());
}

// Without an intro cinematic the markers are allowed at once.
Routine Mission03::DelayCinematics()
{
    co_await NextFrame{};
    CinematicControllerFTUE* intro = cinematicControllerIntro.get();
    if (!intro) {
        AllowBeacons();
        co_return;
    }
    const Ref<CinematicControllerFTUE> introRef(*intro);
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) {
        ui->ShowGenericFTUECinematic(true, [introRef] {
            if (introRef) introRef->OnSkipped();
        });
    }
    StartRoutine(ShowTipboxAfterTime(kObjectiveTipDelaySeconds, objectiveCinematicTipbox));
    // The old subscription goes first so only one remains, and the new one is in place before
    // StartSimple, so a finish raised during the start is still heard.
    CinamaticController::CinematicFinished.Remove(EventKey::Explicit(this, kIntroListener));
    const Ref<Mission03> self(*this);
    CinamaticController::CinematicFinished.Add(EventKey::Explicit(this, kIntroListener),
                                               [self](CinamaticController* controller) {
                                                   if (self) self->OnIntroCinematicFinishedSkipGarage(controller);
                                               });
    intro->StartSimple(false, true, true, true);
}

Routine Mission03::ShowTipboxAfterTime(float time, DialogEntry entry)
{
    co_await WaitForSeconds{time};
    if (cinematicControllerIntro && cinematicControllerIntro->skipped) co_return;
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) {
        ui->ShowNarrativeTipBox(entry, nullptr, kObjectiveTipShowSeconds);
    }
}

void Mission03::OnIntroCinematicFinishedSkipGarage(CinamaticController* controller)
{
    // The event is static and can report other cinematics too, so only this mission's intro
    // passes.
    if (!controller || controller != cinematicControllerIntro.get()) return;
    CinamaticController::CinematicFinished.Remove(EventKey::Explicit(this, kIntroListener));
    UIActionPhaseLogic* ui = UIActionPhaseLogic::instance();
    if (ui) ui->OncinematicFinished(&data);
    AllowBeacons();
    if (!ui || !beacon) return;
    beacon->gameObject().SetActive(true);   // the template keeps it asleep until the intro has shown the field
    ui->RegisterBeacon(beacon.get(), nullptr);
}

void Mission03::AllowBeacons()
{
    for (const Ref<Mission03RockBatch>& batch : rocks)
        if (batch) batch->AllowBeacon();
}

void Mission03::OnRocksCrashed(Mission03RockBatch* batch)
{
    // An id of -1, an id past the list, or a batch that is not the one stored at its id is ignored
    // before anything is counted.
    if (!batch || batch->rock_id < 0 || batch->rock_id >= static_cast<int>(rocks.size())) return;
    if (rocks[static_cast<std::size_t>(batch->rock_id)].get() != batch) return;
    Analytics_Mission03_CrashedStones.Raise(CurrentCar(), batch->rock_id);
    ++rocksCrashed;
    UpdateProgressInfo(rocksCrashed);
    // CompleteMissionDelayed empties the optional, so a crash reported after that has nothing to
    // mark.
    if (crashedRocks && batch->rock_id < static_cast<int>(crashedRocks->size())) {
        (*crashedRocks)[static_cast<std::size_t>(batch->rock_id)] = true;
    }
    StartRoutine(DeactivateRockBatch(*batch));
    if (rocksCrashed >= data.numItemsToCollect && !completing) {
        completing = true;
        StartRoutine(CompleteMissionDelayed());
    }
}

Routine Mission03::DeactivateRockBatch(Ref<Mission03RockBatch> batch)
{
    // Real time keeps the removal at five seconds even while completion slows the game clock; the
    // batch may be gone by then, hence the Ref.
    co_await WaitForSecondsRealtime{kBatchRemovalRealSeconds};
    if (batch) batch->Deactivate();
}

// The goal is reached once: batches crashed while the game slows down count on the board but complete nothing.
Routine Mission03::CompleteMissionDelayed()
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) {
        driver->PauseTime(kActivationTimeScale, true, 0.0f, true, kFrozenTimeScale, false);
    }
    co_await WaitForSecondsRealtime{kCompletionHoldRealSeconds};
    // Dropped before completion so that the next StartMission builds all-false flags and every
    // batch counts again.
    crashedRocks.reset();
    CompleteMission();
}

void Mission03::OnDisable()
{
    ListenToCrashes(false);
    CinamaticController::CinematicFinished.Remove(EventKey::Explicit(this, kIntroListener));
    Mission::OnDisable();
}

void Mission03::ListenToCrashes(bool listen)
{
    // Removing first makes repeated calls leave a single listener, which keeps one crash from
    // counting twice.
    Mission03TriggerListener::OnEnter.Remove(EventKey::Explicit(this, kCrashListener));
    if (!listen) return;
    const Ref<Mission03> self(*this);
    Mission03TriggerListener::OnEnter.Add(EventKey::Explicit(this, kCrashListener), [self](Mission03RockBatch* batch) {
        if (self) self->OnRocksCrashed(batch);
    });
}

}  // namespace ZUNO::FTUE
