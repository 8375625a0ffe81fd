/*
 * Counts broken glass targets around a site in the airport zone. Entering the zone numbers the
 * targets and registers the site beacon; reaching the beacon subscribes to glass hits and starts a
 * routine that polls the car's distance. When the car strays too far, the routine unsubscribes and
 * registers the beacon again, so control can go back and forth between the two states. The count
 * carries over from one approach to the next and is cleared in Activate.
 */
#include "tutorial/missions/Mission04.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/missions/Mission04Glass.h"
#include "tutorial/missions/MissionsEconomy.h"
#include "ui/widgets/BeaconData.h"
#include "world/props/ZAV_CrashableObject_Glass.h"

namespace ZUNO::FTUE {

namespace {
constexpr std::size_t kSiteTipIndex = 1;
constexpr std::size_t kAtSiteTipIndex = 2;

constexpr std::uint64_t kHitListener = 1;
}  // namespace

void Mission04::Activate()
{
    Mission::Activate();
    currentCrashes = 0;
    completing = false;
    UpdateProgressInfo(0);
    if (const ABTest_Missions_Economy* economy = MissionsEconomy()) {
        data.rewardAmount = static_cast<float>(economy->input_mission_4_reward);
        data.rewardAmountSecondTime = static_cast<float>(economy->input_mission_4_second_reward);
        data.rewardedMultiplierSecondTime = economy->input_mission_4_second_reward_multiplier;
    }
    glassObjects.clear();
    for (ZAV_CrashableObject_Glass* glass : engine().FindObjectsOfType<ZAV_CrashableObject_Glass>()) {
        glassObjects.emplace_back(glass);
        if (glass->hitted) glass->ReactivateGlass();
    }
}

float Mission04::GetRemoteConfigRewarded()
{
    const ABTest_Missions_Economy* economy = MissionsEconomy();
    return economy ? static_cast<float>(economy->input_mission_4_reward) : data.rewardAmount;
}

float Mission04::GetRemoteConfigRewardedSecondTime()
{
    const ABTest_Missions_Economy* economy = MissionsEconomy();
    return economy ? static_cast<float>(economy->input_mission_4_second_reward) : data.rewardAmountSecondTime;
}

void Mission04::Deactivate()
{
    ListenToBreaks(false);
    StopAllRoutines();
    // StopAllRoutines has ended the watch, so the handle is cleared rather than left referring to
    // a stopped routine.
    siteCheck = {};
    Mission::Deactivate();
}

void Mission04::OnDisable()
{
    ListenToBreaks(false);
    Mission::OnDisable();
}

void Mission04::StartMission()
{
    Mission::StartMission();
    // No zone change arrives when the car already stands at the airport, so the current zone is
    // checked by hand.
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    CheckNewZone(driver ? driver->currentZone : Zone::None);
}

void Mission04::OnZoneChanged(Zone zone)
{
    Mission::OnZoneChanged(zone);
    if (!active()) return;
    CheckNewZone(zone);
}

void Mission04::CheckNewZone(Zone zone)
{
    // Drops the old site beacon on a zone change, so entering the airport again does not leave two
    // registered.
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->UnRegisterAllBeacons(true);
    if (zone == Zone::Airport) {
        UpdateGlasses();
        RegisterSiteBeacon();
    }
    currentZone = zone;
}

void Mission04::UpdateGlasses()
{
    glasses.clear();
    for (Mission04Glass* glass : engine().FindObjectsOfType<Mission04Glass>()) {
        const std::size_t index = glasses.size();
        glasses.emplace_back(glass);
        // Targets and planes are paired by position: with two planes, a third target gets id 2 and
        // no plane.
        glass->SetUIPlane(index < planeCrashes.size() ? planeCrashes[index].get() : nullptr);
        glass->ToggleUIPlane(true);
        glass->glassID = static_cast<int>(index);
    }
}

void Mission04::RegisterSiteBeacon()
{
    if (!missionLocation) return;
    UIActionPhaseLogic* ui = UIActionPhaseLogic::instance();
    if (!ui) return;
    BeaconData site;
    site.type = BeaconType::Destruction;
    site.target = missionLocation;
    site.radius = kSiteBeaconRadius;
    // The callback may run after the mission object is gone, so it holds a Ref and checks it.
    const Ref<Mission04> self(*this);
    ui->RegisterBeacon(site, [self](Beacon* beacon) {
        if (self) self->OnElementBeaconReached(beacon);
    });
    FirstBeaconShowed(missionLocation->transform().position());
    ShowTip(kSiteTipIndex);
}

void Mission04::OnElementBeaconReached(Beacon* beacon)
{
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance(); ui && beacon) ui->UnRegisterBeacon(beacon, true);
    StopMiniTipBoxReminder();
    UpdateProgressInfo(currentCrashes);
    ListenToBreaks(true);
    Analytics_MissionZoneEnter.Raise(data);
    // Only one distance watch may run, or a second would register the beacon a second time.
    StopRoutine(siteCheck);
    siteCheck = StartRoutine(ElementBeaconReachedDistance());
}

// Breaking counts while the car stays within reach of the site; beyond it the site beacon comes back.
Routine Mission04::ElementBeaconReachedDistance()
{
    bool atSiteTipShown = false;
    for (;;) {
        // Leaving the zone ends the watch without a new beacon; CheckNewZone registers one on the
        // next entry.
        if (currentZone != Zone::Airport) co_return;
        if (!InReachOfSite()) {
            ListenToBreaks(false);
            RegisterSiteBeacon();
            co_return;
        }
        if (!atSiteTipShown) {
            atSiteTipShown = true;
            ShowTip(kAtSiteTipIndex);
        }
        co_await WaitForSeconds{kSiteCheckSeconds};
    }
}

bool Mission04::InReachOfSite() const
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const GameObject* car = driver ? driver->PlayerCar.get() : nullptr;
    // Without a car or a site there is nothing to measure, and true keeps the watch from going
    // back to the beacon.
    if (!car || !missionLocation) return true;
    // Squared lengths save the root: 90 m along one axis and 120 m along another give 8100 + 14400
    // = 22500, which is just within reach.
    return (car->transform().position() - missionLocation->transform().position()).sqrMagnitude() <= kSiteReachSqr;
}

void Mission04::OnHitted(ZAV_CrashableObject_Glass* pane)
{
    Mission04Glass* target = pane ? pane->GetComponentInParent<Mission04Glass>() : nullptr;
    // One target can have several panes; the first hit sets crashed, so the rest add nothing, and
    // panes outside a target are ignored.
    if (!target || target->crashed) return;
    Analytics_Mission04_BrokenGlass.Raise(CurrentCar(), target->glassID);
    target->ToggleUIPlane(false);
    target->crashed = true;
    ++currentCrashes;
    UpdateProgressInfo(currentCrashes);
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // Activate zeroes the count, so this runs once per play, on the first target.
    if (currentCrashes == 1 && driver) {
        driver->PlayBulletTimeByTime(nullptr, kFirstBreakRampDown, kFirstBreakRampUp, kFirstBreakTimeScale, true);
    }
    if (currentCrashes >= data.numItemsToCollect && !completing) {
        completing = true;
        StartRoutine(CompleteMissionDelayed());
    }
}

// The goal is reached once: panes broken while the game slows down count on the board but complete nothing more.
Routine Mission04::CompleteMissionDelayed()
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) {
        driver->PauseTime(kActivationTimeScale, true, 0.0f, true, kFrozenTimeScale, false);
    }
    // Waits in real time, as the pause above scales the game clock down.
    co_await WaitForSecondsRealtime{kCompletionHoldRealSeconds};
    CompleteMission();
}

void Mission04::ListenToBreaks(bool listen)
{
    // Removed first, so calling this again with true, as on each arrival at the beacon, keeps a
    // single listener.
    ZAV_CrashableObject_Glass::Hitted.Remove(EventKey::Explicit(this, kHitListener));
    if (!listen) return;
    const Ref<Mission04> self(*this);
    ZAV_CrashableObject_Glass::Hitted.Add(EventKey::Explicit(this, kHitListener), [self](ZAV_CrashableObject_Glass* pane) {
        if (self) self->OnHitted(pane);
    });
}

void Mission04::ShowTip(std::size_t index)
{
    if (index < data.miniTipboxKeys.size()) ShowMiniTipBoxReminder(data.miniTipboxKeys[index]);
}

}  // namespace ZUNO::FTUE
