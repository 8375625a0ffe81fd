/*
 * Swaps the driven car and its look from two drop-down lists. Picking a car stores the old body's
 * motion and asks the driving logic for a spawn; when NewCarInput reports a car, the handler
 * passes that motion on, refills the lists and dresses a replacement car. If the car's pack is not
 * ready, the pack is requested and its ready event runs the same handler again. The flags
 * isPlayerCar, isCustomDesign and repair carry the state from one step to the next.
 */
#include "reporting/devtools/ChangeCarsInActionPhase.h"

#include <string>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "customization/model/CarCustomizationSet.h"
#include "customization/model/CarInventory.h"
#include "customization/model/CarInventoryItem.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/SkinPreset.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "platform/ui_dropdown.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
// The car's own object is asked first, then its children; the result is null when neither has a
// body, so callers test it.
Rigidbody* ChangeCarsBodyOf(GameObject& car)
{
    Rigidbody* body = car.GetComponent<Rigidbody>();
    return body ? body : car.GetComponentInChildren<Rigidbody>(true);
}

// A module without a default item gives an empty id, which is still written into the set for that
// slot.
std::string ChangeCarsDefaultId(const auto& module)
{
    const auto* item = module.GetDefaultItem();
    return item ? item->PresetID() : std::string();
}
}  // namespace

void ChangeCarsInActionPhase::OnEnable()
{
    // With both flags up, the first car reported counts as the player's own: it fills the car list
    // and keeps the look it came with.
    isCustomDesign = true;
    isPlayerCar = true;
    presetDatabase = &Customization::PresetDatabase::presetDatabase();
    carInventory = &Customization::CarInventory::carInventory();
    for (const Ref<Dropdown>& list : {listCars, listSkins}) {
        if (!list) continue;
        list->ClearOptions();
        list->onValueChanged.RemoveAllListeners();
    }
    // Removing first keeps a second enable from subscribing the handler twice.
    ActionPhaseLogic::NewCarInput.Remove(this, &ChangeCarsInActionPhase::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &ChangeCarsInActionPhase::OnNewCarInput);
}

void ChangeCarsInActionPhase::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &ChangeCarsInActionPhase::OnNewCarInput);
    ListenForPack(false);
}

void ChangeCarsInActionPhase::LoadAvailableCars()
{
    // Loaded once; while the list is still empty, each call tries again, for example when
    // ManagerCarInfo did not exist earlier.
    if (!availableCars.empty()) return;
    if (ManagerCarInfo* cars = ManagerCarInfo::instance()) availableCars = cars->GetOrderedActivesCarInfoList(false);
}

void ChangeCarsInActionPhase::ConfigureListCars(int forcedValue)
{
    LoadAvailableCars();
    Dropdown* list = listCars.get();
    if (!list) return;
    list->ClearOptions();
    std::vector<std::string> texts;
    // A null entry still gets an empty text, so that an option's position stays equal to its index
    // in availableCars.
    for (const CarInfo* car : availableCars) {
        texts.push_back(car ? std::string(EnumName(car->carID).value_or("")) + " " + car->prefabName : std::string());
    }
    list->AddOptions(texts);
    list->onValueChanged.RemoveAllListeners();
    // Showing the current car must not count as a pick, which would spawn it again; hence the
    // silent set, before the listener is added.
    list->SetValueWithoutNotify(forcedValue);
    list->onValueChanged.Add(this, &ChangeCarsInActionPhase::ListCarsValueChanged);
}

// A car that is not in the catalogue gives 0 as well, so 0 alone does not prove that the first
// entry matched.
int ChangeCarsInActionPhase::GetIndexForCar(int carID)
{
    LoadAvailableCars();
    for (std::size_t i = 0; i < availableCars.size(); ++i) {
        if (availableCars[i] && static_cast<int>(availableCars[i]->carID) == carID) return static_cast<int>(i);
    }
    return 0;
}

void ChangeCarsInActionPhase::ResetSkinList()
{
    if (!listSkins) return;
    listSkins->ClearOptions();
    listSkins->onValueChanged.RemoveAllListeners();
}

void ChangeCarsInActionPhase::ListCarsValueChanged(int index)
{
    LoadAvailableCars();
    if (index < 0 || index >= static_cast<int>(availableCars.size()) || !availableCars[std::size_t(index)]) return;
    const CarID carId = availableCars[std::size_t(index)]->carID;
    // Emptied before the spawn, so that the old car's skins cannot be picked for the new one.
    ResetSkinList();
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    if (!logic || !logic->PlayerCar) return;
    GameObject& car = *logic->PlayerCar;
    if (Rigidbody* body = ChangeCarsBodyOf(car)) {
        // Kept in fields because OnNewCarInput reads them once the new car is reported; a car
        // without a body leaves the earlier values.
        velocity = body->velocity();
        angularVelocity = body->angularVelocity();
    }
    logic->SpawnSecureCar(carId, car.transform().position(), car.transform().rotation());
}

void ChangeCarsInActionPhase::ListenForPack(bool listen)
{
    ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    if (!loader) return;
    // Removed in both cases, so asking to listen twice still leaves one subscription.
    loader->OnMSBundleReady.Remove(this, &ChangeCarsInActionPhase::OnOnMSBundleRead);
    if (listen) loader->OnMSBundleReady.Add(this, &ChangeCarsInActionPhase::OnOnMSBundleRead);
}

// Runs for every reported car and again when an awaited pack arrives, so its steps must bear
// repeating for the same car.
void ChangeCarsInActionPhase::OnNewCarInput(ZAV_CarInput* carInput)
{
    // While this is down, _SkinsCarValueChanged applies the look without repairing the body; the
    // last step raises it for later picks.
    repair = false;
    // isPlayerCar is up only until the first run has filled the car list; a later run therefore
    // drops the own design.
    if (!isPlayerCar) isCustomDesign = false;
    ListenForPack(false);
    ResetSkinList();
    if (carInput) {
        if (Rigidbody* body = ChangeCarsBodyOf(carInput->gameObject())) {
            body->SetVelocity(velocity);
            body->SetAngularVelocity(angularVelocity);
        }
    }
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    CarStatus_ActionPhase* status = logic ? logic->currentActionPhaseCarStatus.get() : nullptr;
    const CarID carID = status ? status->carID : CarID::none;
    if (isPlayerCar && isCustomDesign) {
        ConfigureListCars(GetIndexForCar(static_cast<int>(carID)));
        isPlayerCar = false;
    }
    megaskinId = PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(carID);
    // An empty id means that there is no pack to wait for.
    if (megaskinId.empty() || ManagerMegaskinsLoader::IsMegaskinBundleReady(megaskinId)) {
        ConfigureListSkins();
        // A replacement car starts with entry 0, the default look.
        if (!isCustomDesign) StartRoutine(_SkinsCarValueChanged(0));
    } else if (listSkins) {
        listSkins->AddOptions({"downloading bundle"});
        // Subscribed before the request, so that a ready event raised during the call is not
        // missed.
        ListenForPack(true);
        if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance()) loader->LoadMegaskinBundle(megaskinId, false);
    }
    if (!isCustomDesign && logic && logic->gameState == ActionPhaseLogic::GameState::Paused) StartRoutine(UnPauseOneFrame());
    repair = true;
}

// Only the awaited pack sets the car up again; another pack's event leaves the listener in place.
void ChangeCarsInActionPhase::OnOnMSBundleRead(std::string packName)
{
    if (packName != megaskinId) return;
    ListenForPack(false);
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    OnNewCarInput(logic ? logic->currentCarInput.get() : nullptr);
}

void ChangeCarsInActionPhase::ConfigureListSkins()
{
    ResetSkinList();
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    CarStatus_ActionPhase* status = logic ? logic->currentActionPhaseCarStatus.get() : nullptr;
    if (!status || !carInventory || !presetDatabase) return;
    currentCarinventory = carInventory->GetInventoryItem(status->carID);
    // Cleared first, so that a car without an inventory entry does not keep the previous car's
    // skins.
    skinPresets.clear();
    if (currentCarinventory) skinPresets = presetDatabase->GetSkinPresets(currentCarinventory->skinModule.GetItemIDs(true));
    if (!listSkins) return;
    listSkins->AddOptions(SkinOptions());
    listSkins->onValueChanged.Add(this, &ChangeCarsInActionPhase::SkinsCarValueChanged);
}

// The skin list's entries: the player's own design or the default look first, then the car's skins.
std::vector<std::string> ChangeCarsInActionPhase::SkinOptions() const
{
    std::vector<std::string> texts{isCustomDesign ? "player custom" : "No skin"};
    // A null preset keeps its place as an empty text: entry n of the list stands for skinPresets[n
    // - 1].
    for (const Customization::SkinPreset* preset : skinPresets) texts.push_back(preset ? preset->ID : std::string());
    return texts;
}

void ChangeCarsInActionPhase::SkinsCarValueChanged(int value)
{
    StartRoutine(_SkinsCarValueChanged(value));
}

void ChangeCarsInActionPhase::ApplyToCurrentCar(int value)
{
    Customization::CarCustomizationSet set;
    using Module = Customization::CustomizationModule;
    // With three presets, values 1 to 3 pick skinPresets[0] to [2]; 0, 4 or a null preset falls
    // through to the default parts.
    if (value > 0 && static_cast<std::size_t>(value) <= skinPresets.size() && skinPresets[std::size_t(value - 1)]) {
        set[Module::SKIN] = skinPresets[std::size_t(value - 1)]->ID;
    } else if (currentCarinventory) {
        set[Module::BODY_COLOR] = ChangeCarsDefaultId(currentCarinventory->bodyModule);
        set[Module::WHEEL] = ChangeCarsDefaultId(currentCarinventory->wheelModule);
        set[Module::WHEEL_COLOR] = ChangeCarsDefaultId(currentCarinventory->wheelColorModule);
        set[Module::EXTRA_MESH] = ChangeCarsDefaultId(currentCarinventory->extraMeshModule);
        set[Module::SKIN] = "CUSTOM_SKIN";
    }
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    if (CarStatus_ActionPhase* status = logic ? logic->currentActionPhaseCarStatus.get() : nullptr) {
        status->SetCustomSetAndApply(set);
    }
}

Routine ChangeCarsInActionPhase::_SkinsCarValueChanged(int value)
{
    // The player's own design is left: the list's first entry becomes the default look.
    if (isCustomDesign) {
        // Lowered before SkinOptions runs, because that method reads the flag to choose between
        // "player custom" and "No skin".
        isCustomDesign = false;
        if (Dropdown* list = listSkins.get(); list && !list->options().empty()) {
            list->ClearOptions();
            list->AddOptions(SkinOptions());
            // The pick is put back silently, since a notification would start this routine again.
            list->SetValueWithoutNotify(value);
        }
    }
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    CarStatus_ActionPhase* status = logic ? logic->currentActionPhaseCarStatus.get() : nullptr;
    if (!status) {
        // The flag is raised on each way out, so that an early end does not turn off the repair
        // for later picks.
        repair = true;
        co_return;
    }
    if (!repair) {
        ApplyToCurrentCar(value);
        repair = true;
        co_return;
    }
    // The body is restored first, a step a frame; the car may be gone meanwhile.
    const Ref<ZAVVP::ZAVVP_VehicleDamage> damage = status->vehicleDamage;
    if (damage) {
        damage->RepairCracks(10.0f);
        while (damage && !damage->Repair(10.0f)) co_await NextFrame{};
    }
    co_await NextFrame{};
    // Looks the car status up afresh, since the one fetched above may be out of date after the
    // waits.
    ApplyToCurrentCar(value);
    repair = true;
}

Routine ChangeCarsInActionPhase::UnPauseOneFrame()
{
    Time& clock = engine().time();
    // The scale found here is put back, whatever it was: a paused 0 goes to 1 for a frame and
    // returns to 0.
    const float kept = clock.timeScale();
    clock.SetTimeScale(1.0f);
    co_await NextFrame{};
    engine().time().SetTimeScale(kept);
}
