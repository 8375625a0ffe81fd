/*
 * Takes the player from the driving scene into the garage menu when the car drives in. Start
 * resolves the scene's name to a map sector, without which entries are ignored. OnTriggerEnter
 * counts the car's colliders and on the first calls LoadPaintGarage, which stores where the car is
 * to reappear and then calls LoadWorkshop. That one blocks input, prepares the car to show,
 * records the visit and loads the menu scene. ManagerScenes carries the spawn point and garage
 * number across the change.
 */
#include "tutorial/guidance/ZAV_ExteriorPaintGarage_SceneTrigger.h"

#include <algorithm>
#include <string>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/scene.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

namespace ZUNO::FTUE {
namespace {
// Only a member's own name counts: a scene called "4" is no map sector.
std::optional<Scenes> SceneByName(std::string_view name)
{
    for (const auto& [member, text] : EnumNames<Scenes>::kNames)
        if (text == name) return member;
    return std::nullopt;
}

bool InMultiplayerDrive()
{
    const ManagerScenes* scenes = ManagerScenes::instance();
    return scenes && scenes->currentGameMode == GameMode::Multiplayer;
}
}  // namespace

void ZAV_ExteriorPaintGarage_SceneTrigger::Start()
{
    // The layer is set in code, so the one given to the object in the scene does not count.
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
    const std::string sceneName = gameObject().scene().name;
    mapSector = SceneByName(sceneName);
    if (!mapSector) engine().log().Error("Garage entrance in a scene that is no game scene: " + sceneName);
}

void ZAV_ExteriorPaintGarage_SceneTrigger::ToggleHighLight(bool on)
{
    if (highlight) highlight->SetActive(on);
}

void ZAV_ExteriorPaintGarage_SceneTrigger::OnTriggerEnter(Collider& other)
{
    if (!mapSector || InMultiplayerDrive() || !other.GetComponent<PlayerTrigger>()) return;
    // Raised for each player collider that enters, even when the workshop may not be loaded.
    GarageEnter.Raise(this);
    // A car can enter with several colliders, and the first alone starts the load. With two, the
    // count goes 0, 1, 2 on the way in and must fall back to 0 before driving in loads again.
    const bool first = numEnter == 0;
    numEnter = std::min(numEnter + 1, kMaxPlayerColliders);
    if (first && canLoadWorkShop) LoadPaintGarage();
}

void ZAV_ExteriorPaintGarage_SceneTrigger::OnTriggerExit(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>()) return;
    // The lower bound matters because entries ignored for multiplayer or a missing sector are not
    // counted, yet their exits still arrive here.
    numEnter = std::clamp(numEnter - 1, 0, kMaxPlayerColliders);
}

// Nothing is stored while the interface takes no input (a screen change is under way): the car has to leave
// and drive in again, and an earlier drive's spawn point stays as it was.
void ZAV_ExteriorPaintGarage_SceneTrigger::LoadPaintGarage()
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation && !navigation->userInputEnabled()) return;
    ManagerScenes* scenes = ManagerScenes::instance();
    if (!scenes || !mapSector) return;
    // Without a separate return point the car comes back at the pose of the entrance itself.
    const Transform& pose = returnSpawnPoint ? returnSpawnPoint->transform() : transform();
    // Emptied first, so that no value from an earlier visit survives in a field not set below.
    carSpawnPointData = {};
    carSpawnPointData.globalPosition = pose.position();
    carSpawnPointData.globalRotation = pose.rotation();
    carSpawnPointData.loadMapSector = true;
    carSpawnPointData.mapSector = *mapSector;
    carSpawnPointData.cameFrom = CarSpawnPointType::GaragePaint;
    scenes->spawnPoint = carSpawnPointData;
    // Set together with the spawn point, which is complete by now.
    scenes->overrideSpawnPoint = true;
    scenes->garageID = static_cast<int>(id);
    LoadWorkshop();
}

void ZAV_ExteriorPaintGarage_SceneTrigger::LoadWorkshop()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation && !navigation->userInputEnabled()) return;
    // Input goes off before the load, so a second call during the scene change returns at the
    // check above.
    if (navigation) navigation->ToggleUserInput(false);
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    UIShowVehicleToUnlock& carrier = engine().CreateGameObject("UIShowVehicleToUnlock").AddComponent<UIShowVehicleToUnlock>();
    // An override car goes before the player's selected one, and the second argument tells the
    // carrier which of the two it got.
    if (HasOverrideCar()) {
        carrier.Init(garageGoToCarOverride, false);
    } else if (ManagerPlayerData* data = ManagerPlayerData::instance()) {
        carrier.Init(data->GetDefaultPlayerInfo().GetPlayerSelectedCar(), true);
    }
    if (record) record->SetGarageVisited(true);
    // An id without a name of its own is still reported, under the fallback text.
    ManagerAnalytics::FireGarageAccess(kGarageAccessPrefix + std::string(EnumName(id).value_or("no_physical_garage")));
    // The load comes last, after the carrier, the visit and the report are in place.
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
}

}  // namespace ZUNO::FTUE
