/*
 * Decides at the start of each driving session whether the tutorial missions run in it. The object
 * listens for the ready event from construction to destruction, but DoTutorial must first set the
 * active flag before a session can qualify. A qualifying session instantiates the controller's
 * template, and the load callback stores and initializes the controller; any other session kills
 * one still alive. Progress is kept in the shared record, not here.
 */
#include "tutorial/missions/TutorialMissions.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/ManagerScenes.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerSaveGame.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "world/lighting/DayNightManagerHD.h"

namespace ZUNO::FTUE {

namespace {
// A pack not on the device waits in the background download queue: fetch it as soon as the scenes have loaded
// (no background download runs during a load), the drive is waiting for it.
Routine FetchPack(std::string packName)
{
    while (ManagerScenes::isLoadingScenes) co_await NextFrame{};
    // Checked again after the wait, since the pack may have been loaded in the meantime. The name
    // is taken by value, so the coroutine holds its own copy while suspended.
    if (!DeliveryLoader::loadedBundles.contains(packName)) DeliveryLoader::StartSilentDownload(packName);
}
}  // namespace

TutorialMissions::TutorialMissions(std::shared_ptr<FTUE_Persistent> dataFTUE) : FTUEPersistent(std::move(dataFTUE))
{
    SubscribeSceneReady();
}

TutorialMissions::~TutorialMissions()
{
    // The handler is bound to this object, so it has to be gone before the object is.
    ActionPhaseLogic::ActionPhaseReady.Remove(this, &TutorialMissions::OnTutorialSceneReady);
}

void TutorialMissions::SubscribeSceneReady()
{
    // The constructor and DoTutorial both come here. Without the removal a session would be
    // handled twice and ask for two controllers.
    ActionPhaseLogic::ActionPhaseReady.Remove(this, &TutorialMissions::OnTutorialSceneReady);
    ActionPhaseLogic::ActionPhaseReady.Add(this, &TutorialMissions::OnTutorialSceneReady);
}

void TutorialMissions::DoTutorial(std::function<void()> onFinish)
{
    finishTutorialCallback = std::move(onFinish);
    active = true;
    SubscribeSceneReady();
}

float TutorialMissions::GetNormalizedProgress()
{
    return FTUEPersistent->DAOFTUE.rawProgres3();
}

void TutorialMissions::SetProgres(float value)
{
    FTUEPersistent->DAOFTUE.SetRawProgres3(value);
    // The record is changed first, so the save includes the new value. Without a save manager the
    // value stays in the record only.
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

bool TutorialMissions::IsEligible() const
{
    const ManagerFTUE* manager = ManagerFTUE::instance();
    // Another pending tutorial, or none, rules the missions out even if this one was started.
    if (!manager || manager->GetTutorialPending() != this) return false;
    if (!ManagerFTUE::IsMissionsTutorialAllowedRemoteConfig() || !active) return false;
    const ManagerScenes* scenes = ManagerScenes::instance();
    return scenes && scenes->currentGameMode == GameMode::Traffic;
}

void TutorialMissions::OnTutorialSceneReady()
{
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    ManagerFTUE* manager = ManagerFTUE::instance();
    if (!IsEligible() || !driver || !manager) {
        // The reference may still hold the controller of an earlier session; if it is empty there
        // is nothing to remove.
        if (TutorialMissionsSceneController* left = tutorialSceneController.get()) left->Kill();
        return;
    }
    DayNightManagerHD::ResetState(DayNightManagerHD::DayNightState::Day);
    BundleObject& prefab = manager->tutorialMissionsSceneControllerPrefab;
    // The result arrives through the callback, which also has to handle null.
    prefab.Instantiate(driver->transform(), nullptr, {}, [this](GameObject* loaded) { OnTutorialMissionsLoaded(loaded); });
    if (!DeliveryLoader::loadedBundles.contains(prefab.bundleName)) driver->StartRoutine(FetchPack(prefab.bundleName));
}

// A template that could not be loaded leaves this session without tutorial missions.
void TutorialMissions::OnTutorialMissionsLoaded(GameObject* loaded)
{
    TutorialMissionsSceneController* controller = loaded ? loaded->GetComponent<TutorialMissionsSceneController>() : nullptr;
    // A template without the controller component counts like a failed load: the reference is
    // emptied, so no earlier controller stays recorded.
    tutorialSceneController = controller ? Ref<TutorialMissionsSceneController>(*controller) : Ref<TutorialMissionsSceneController>();
    if (controller) controller->Initialize(*this);
}

}  // namespace ZUNO::FTUE
