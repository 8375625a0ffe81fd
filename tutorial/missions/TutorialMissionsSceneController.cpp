/*
 * Switches between offering missions and running one. Initialize shows the entry points at once or
 * waits for the zone guidance to end; StartMission then instantiates a template, activates its
 * mission and hides the entry points, and the completion event shows them again. The current
 * mission is an index into a list kept parallel to the template names, with -1 for none. Enabling
 * and disabling manage the subscriptions to events that belong to classes, not to this object.
 */
#include "tutorial/missions/TutorialMissionsSceneController.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "tutorial/guidance/ZoneCinematicsController.h"
#include "tutorial/missions/TutorialMissions.h"

using ZUNO::FTUE::Mission;

void TutorialMissionsSceneController::Initialize(ZUNO::FTUE::TutorialMissions& tutorial)
{
    tutorialMissions = &tutorial;
    missionIndex = -1;
    missions.assign(missionPrefabs.size(), Ref<Mission>());
    // Hidden first, whatever state the template gave them, so nothing is offered while the
    // guidance is still going on.
    UnShowMissionsEntryPoint();
    // The flag covers guidance that ended before this controller came; the event covers guidance
    // that ends later.
    if (ZoneGuidanceEnded()) {
        ShowMissionsEntryPoint();
        return;
    }
    WaitForZoneGuidance();
}

bool TutorialMissionsSceneController::ZoneGuidanceEnded()
{
    return ZUNO::FTUE::ZoneCinematicsController::allZonesAlreadyVisited;
}

void TutorialMissionsSceneController::WaitForZoneGuidance()
{
    StopWaitingForZoneGuidance();
    ZUNO::FTUE::ZoneCinematicsController::AllZonesJustVisited.Add(this, &TutorialMissionsSceneController::OnAllZonesAlreadyVisited);
}

void TutorialMissionsSceneController::StopWaitingForZoneGuidance()
{
    ZUNO::FTUE::ZoneCinematicsController::AllZonesJustVisited.Remove(this, &TutorialMissionsSceneController::OnAllZonesAlreadyVisited);
}

void TutorialMissionsSceneController::OnAllZonesAlreadyVisited()
{
    // One call is enough, so the subscription ends with it.
    StopWaitingForZoneGuidance();
    ShowMissionsEntryPoint();
}

void TutorialMissionsSceneController::ShowMissionsEntryPoint()
{
    // Entry points that are already on go off first, so their components are enabled afresh and
    // can read the missions' state again.
    UnShowMissionsEntryPoint();
    for (const Ref<GameObject>& entryPoint : missionEntryPoints)
        if (entryPoint) entryPoint->SetActive(true);
    // Game states matter only once entry points can be visible, so the subscription starts here
    // and is renewed without doubling.
    ActionPhaseLogic::NewGameState.Remove(this, &TutorialMissionsSceneController::OnNewGameSate);
    ActionPhaseLogic::NewGameState.Add(this, &TutorialMissionsSceneController::OnNewGameSate);
}

void TutorialMissionsSceneController::UnShowMissionsEntryPoint()
{
    for (const Ref<GameObject>& entryPoint : missionEntryPoints)
        if (entryPoint) entryPoint->SetActive(false);
}

void TutorialMissionsSceneController::OnNewGameSate(ActionPhaseLogic::GameState state)
{
    // Other states change nothing: leaving a challenge does not by itself show the entry points.
    if (state == ActionPhaseLogic::GameState::ChallengeMode) UnShowMissionsEntryPoint();
}

void TutorialMissionsSceneController::OnMissionComplete()
{
    // Resetting the index is what ends the mission here; its slot in the list is left as it is,
    // and GetCurrentMission returns null.
    missionIndex = -1;
    ShowMissionsEntryPoint();
}

void TutorialMissionsSceneController::StartMission(int index)
{
    if (index < 0 || index >= static_cast<int>(missionPrefabs.size())) return;
    // Keeps the list as long as the template names even if Initialize has not run, so the index
    // checked above is valid for both.
    if (missions.size() != missionPrefabs.size()) missions.assign(missionPrefabs.size(), Ref<Mission>());
    InstantiateParams params;
    params.position = Vector3::zero();
    params.rotation = Quaternion::identity();
    params.parent = &transform();
    params.worldPositionStays = true;
    GameObject* copy = engine().Instantiate(missionPrefabs[static_cast<std::size_t>(index)], params);
    Mission* mission = copy ? copy->GetComponent<Mission>() : nullptr;
    // If no mission comes out of the template, the index and the entry points stay as they were.
    if (!mission) return;
    // The index and slot are set before Activate, so code it calls can already find this mission
    // through GetCurrentMission.
    missionIndex = index;
    missions[static_cast<std::size_t>(index)] = *mission;
    mission->Activate();
    UnShowMissionsEntryPoint();
}

Mission* TutorialMissionsSceneController::GetCurrentMission() const
{
    if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return nullptr;
    return missions[static_cast<std::size_t>(missionIndex)].get();
}

Mission* TutorialMissionsSceneController::GetMissionAtIndex(int index) const
{
    // With 4 templates the indices 0 to 3 are valid; -1 and 4 give null.
    if (index < 0 || index >= static_cast<int>(missionPrefabs.size())) return nullptr;
    GameObject* prototype = engine().LoadTemplate(missionPrefabs[static_cast<std::size_t>(index)]);
    return prototype ? prototype->GetComponent<Mission>() : nullptr;
}

bool TutorialMissionsSceneController::AllMissionComplete() const
{
    for (int i = 0; i < static_cast<int>(missionPrefabs.size()); ++i) {
        const Mission* mission = GetMissionAtIndex(i);
        // A template that cannot be loaded counts as not complete. With no templates at all the
        // loop is skipped and the result is true.
        if (!mission || mission->GetMissionState() != MissionState::State::Complete) return false;
    }
    return true;
}

void TutorialMissionsSceneController::Kill()
{
    engine().Destroy(gameObject());
}

void TutorialMissionsSceneController::OnEnable()
{
    // Removed before added, so one completion is handled once however often the controller is
    // enabled.
    Mission::MissionCompleted.Remove(this, &TutorialMissionsSceneController::OnMissionComplete);
    Mission::MissionCompleted.Add(this, &TutorialMissionsSceneController::OnMissionComplete);
}

void TutorialMissionsSceneController::OnDisable()
{
    // These events outlive the controller, so all three handlers are taken off; one left behind
    // would be called on an object that is gone.
    StopWaitingForZoneGuidance();
    Mission::MissionCompleted.Remove(this, &TutorialMissionsSceneController::OnMissionComplete);
    ActionPhaseLogic::NewGameState.Remove(this, &TutorialMissionsSceneController::OnNewGameSate);
}
