/*
 * Runs the course as a chain in which at most one trap is armed: its event records the speed and
 * arms the next, until the index reaches the list's size and the finish shows instead.
 * currentRadarIndex ties the steps together, as the slot in radar_velocities, the base of the
 * label's number and the count of traps passed that analytics receives. FinishChallenge then turns
 * the sum into a record, an upload and rewards. Meanwhile the pause and stationary hooks keep
 * storing the car's pose, and OnDisable drops the subscriptions.
 */
#include "actionphase/challenges/RadarInGameManager.h"

#include <cmath>

#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/challenges/RadarTrigger.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "actionphase/challenges/ZAV_WaypointFinal.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/driving/UIPauseChallenge.h"
#include "actionphase/hud/ChallengeTexts.h"
#include "frame/Conversor.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

using DAREdovu::Utils::Conversor;

void RadarInGameManager::Start()
{
    ChallengeInGameManager::Start();
    SetUpRadars();
    // Each Add follows a Remove, so a repeated Start does not make the handlers run twice.
    UINavigationManager::ScreenShowed.Remove(this, &RadarInGameManager::OnPanelShowed);
    UINavigationManager::ScreenShowed.Add(this, &RadarInGameManager::OnPanelShowed);
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Remove(this, &RadarInGameManager::OnNewMapSectorLoaded);
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Add(this, &RadarInGameManager::OnNewMapSectorLoaded);
    TotalVelocity = 0.0f;
    LastRadarVelocity = 0.0f;
    // The label has no number until the first trap is passed.
    LastRadarName = ChallengeTexts::Localized(kRadarKey);
}

void RadarInGameManager::SetUpRadars()
{
    if (ZAV_WaypointFinal* finish = finalTrigger.get()) finish->ToggleWayPointFinal(false);
    // Everything is hidden before NextRadar shows the first trap, whatever state the scene was
    // saved in.
    for (const Ref<RadarTrigger>& radar : radars)
        if (RadarTrigger* trap = radar.get()) trap->ToggleRadar(false);
    // One slot per trap must exist before any trap fires, because OnRadarTriggered writes by index
    // without growing the list.
    radar_velocities.assign(radars.size(), 0.0f);
    // NextRadar increments before it reads, so -1 makes the first trap index 0.
    currentRadarIndex = -1;
    NextRadar();
}

void RadarInGameManager::NextRadar()
{
    ++currentRadarIndex;
    // With three traps the index runs 0, 1, 2 and then 3, which falls through to the finish. An
    // empty list shows the finish at once.
    if (currentRadarIndex < static_cast<int>(radars.size())) {
        currentRadar = radars[static_cast<std::size_t>(currentRadarIndex)];
        RadarTrigger* trap = currentRadar.get();
        CurrentRadarChanged.Raise(trap ? &trap->transform() : nullptr);
        if (!trap) return;
        trap->ToggleRadar(true);
        // Only the armed trap has this listener, so driving through another one neither scores nor
        // moves the chain on.
        trap->RadarTriggered.Add(this, &RadarInGameManager::OnRadarTriggered);
        return;
    }
    currentRadar = nullptr;
    ZAV_WaypointFinal* finish = finalTrigger.get();
    if (finish) finish->ToggleWayPointFinal(true);
    CurrentRadarChanged.Raise(finish ? &finish->transform() : nullptr);
}

void RadarInGameManager::OnRadarTriggered(RadarTrigger* radar, float speed)
{
    if (!radar) return;
    // Unsubscribing first means that entering the same trap again cannot add its speed twice.
    radar->RadarTriggered.Remove(this, &RadarInGameManager::OnRadarTriggered);
    radar->ToggleRadar(false);
    // The index still belongs to this trap here, since it moves only in NextRadar below.
    radar_velocities[static_cast<std::size_t>(currentRadarIndex)] = speed;
    TotalVelocity += speed;
    LastRadarVelocity = speed;
    // Players count from one: index 0 is labelled with 1.
    LastRadarName = ChallengeTexts::Localized(kRadarKey) + " " + std::to_string(currentRadarIndex + 1);
    // Raised before NextRadar, so listeners get the result of the passed trap before
    // CurrentRadarChanged points them to the next target.
    NewRadarTriggered.Raise(TotalVelocity, LastRadarVelocity, LastRadarName);
    NextRadar();
}

void RadarInGameManager::PreStartChallenge()
{
    ChallengeInGameManager::PreStartChallenge();
    // The checkpoint memory serves trials; a radar run removes an instance that is present.
    if (ZAV_WayPointManager::instance()) ZAV_WayPointManager::RemoveInstance();
    const ActionPhaseLogic* driver = actionPhaseLogic.get();
    playerCar = driver ? driver->PlayerCar : Ref<GameObject>();
}

void RadarInGameManager::FinishChallenge(bool& success, bool& _rewardWithCurrency)
{
    success = false;
    _rewardWithCurrency = false;
    ChallengeInfo* entry = Entry();
    ChallengeInfo_DAO* saved = entry ? entry->challengePersistentData : nullptr;
    const Challenge* definition = entry ? entry->challenge.get() : nullptr;
    // A stored -1 stands for no score yet; otherwise the higher sum wins. With 300 stored, 320
    // becomes the record, while another 300 does not, as the comparison is strict.
    if (saved && (saved->score() == -1.0f || saved->score() < TotalVelocity)) {
        saved->SetScore(TotalVelocity);
        if (definition)
            definition->leaderboard.UploadScore(Conversor::FromMettersTotUnit(TotalVelocity, true, false), false);
        IsRecord = true;
    }
    // Completion does not depend on beating the record.
    if (saved && !saved->completed()) saved->SetCompleted(true);
    instanceCompleted = true;
    PayRewards(static_cast<int>(PlayerInfo::CurrencyInputSource::radar_challenge));
    // Saving comes after the score, the completion and the rewards, so that one save covers all
    // three.
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    ManagerAnalytics::FireEndsChallenge(challengeID, static_cast<int>(chronometer.GetElapsedTime()), currentRadarIndex,
                                        "success");
    success = true;
}

void RadarInGameManager::ConfigureSpawnPoint_ResetChallenge()
{
    // Sent before the base class resets the run, so it reports the time and traps of the abandoned
    // attempt. Index 2 means that two traps were passed.
    ManagerAnalytics::FireEndsChallenge(challengeID, static_cast<int>(chronometer.GetElapsedTime()), currentRadarIndex,
                                        "restart");
    ChallengeInGameManager::ConfigureSpawnPoint_ResetChallenge();
}

void RadarInGameManager::OnPanelShowed(NavScreen* screen)
{
    // The comparison relies on the order of ChallengeState: anything declared before Playing is
    // ignored.
    if (challengeState < ChallengeState::Playing) return;
    // Only the two pause screens count. A null screen fails both casts and is ignored as well.
    if (!dynamic_cast<UIPauseChallenge*>(screen) && !dynamic_cast<UIPause*>(screen)) return;
    StoreCarPoseAsReturnPoint(actionPhaseLogic ? actionPhaseLogic->PlayerCar.get() : nullptr);
}

void RadarInGameManager::CarStationary()
{
    if (challengeState < ChallengeState::Playing) return;
    const ActionPhaseLogic* driver = actionPhaseLogic.get();
    // The car is read afresh from the driver instead of trusting the reference taken in
    // PreStartChallenge.
    playerCar = driver ? driver->PlayerCar : Ref<GameObject>();
    StoreCarPoseAsReturnPoint(playerCar.get());
}

void RadarInGameManager::OnNewMapSectorLoaded(Scenes scene)
{
    // Unlike the pose, the sector is updated in any challenge state.
    if (ManagerScenes* scenes = managerScenes.get(); scenes && scenes->spawnPoint) scenes->spawnPoint->mapSector = scene;
}

void RadarInGameManager::StopListeningToTraps()
{
    // Going through the whole list avoids depending on currentRadar being up to date.
    for (const Ref<RadarTrigger>& radar : radars)
        if (RadarTrigger* trap = radar.get()) trap->RadarTriggered.Remove(this, &RadarInGameManager::OnRadarTriggered);
}

void RadarInGameManager::OnDisable()
{
    StopListeningToTraps();
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Remove(this, &RadarInGameManager::OnNewMapSectorLoaded);
    UINavigationManager::ScreenShowed.Remove(this, &RadarInGameManager::OnPanelShowed);
    ChallengeInGameManager::OnDisable();
}
