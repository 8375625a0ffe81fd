/*
 * Changes a car's record and passes the news on: a change marks the record dirty, and some setters
 * also ask the save manager for a save or raise a static event carrying the car id. Bought items
 * exist twice, as JSON text that is saved and as an inventory rebuilt from it, and a listener on
 * each inventory writes new text back into the record. UpdatePersonalizationInventory must
 * therefore run before the inventories are used.
 */
#include "playerdata/CarInfo_DAO.h"

#include <utility>

#include "customization/model/CarInventory.h"
#include "frame/GameHost.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "playerdata/ManagerSaveGame.h"

namespace {
constexpr const char* kOwned = "owned";

void Log(const std::string& message)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Info(message);
}
}  // namespace

void CarInfo_DAO::RequestSave() const
{
    if (ManagerSaveGame* manager = ManagerSaveGame::instance()) manager->SaveGame(false);
}

void CarInfo_DAO::SetOwned(bool value)
{
    // Setting the same value again still asks for a save if an earlier change, such as new metres,
    // left the record dirty.
    if (_owned != value) {
        SetDirty(true);
        _owned = value;
        RequestSave();
    } else {
        _owned = value;
        if (dirty()) RequestSave();
    }
    // Raised on each call with true, even for a car already owned, so listeners must cope with
    // repeats.
    if (value) CarOwned.Raise(carID);
}

void CarInfo_DAO::SetReadyToClaim(bool value)
{
    SetChanged(_readyToClaim, value);
    if (!value) CarClaimed.Raise(carID);
}

void CarInfo_DAO::SetReadyToClaim(bool value, UnlockReason reason)
{
    // Read before the one-argument form overwrites the flag; afterwards the two values would be
    // equal and no change would show.
    const bool changed = _readyToClaim != value;
    SetReadyToClaim(value);
    if (changed) CarReadyToUnlockChanged.Raise(carID, reason, value);
    if (!value) return;
    unlockReason = reason;
    if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance())
        loader->LoadMegaskinBundle(PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(carID), false);
}

void CarInfo_DAO::SetCarBodyColor(const Color& value)
{
    SetDirty(true);
    carBodyColor_serialized.SerializeColor(value);
    CarCustomized.Raise(carID);
}

void CarInfo_DAO::SetMetersDrivenWithThisCar(float value)
{
    if (value != metersDrivenWithThisCar()) SetDirty(true);
    _metersDrivenWithThisCar_low = value / 2;
    _metersDrivenWithThisCar_high = value / 2;
}

void CarInfo_DAO::SetCustomization(std::string& field, const std::string& value)
{
    SetChanged(field, value);
    if (!dirty()) return;
    RequestSave();
    CarCustomized.Raise(carID);
}

void CarInfo_DAO::UpdatePersonalizationInventory()
{
    struct Kind {
        std::optional<PersonalizationInventory>& inventory;
        std::string& json;
        const std::string& chosen;
    };
    Kind kinds[] = {
        {purchasedFullBodyPaints, _purchasedFullBodyPaints_json, _fullBodyPaintID},
        {purchasedWheels, _purchasedWheels_json, _wheelID},
        {purchasedWheelsPaints, _purchasedWheelPaints_json, _wheelPaintID},
        {purchasedCalipers, _purchasedCalipers_json, _caliperId},
        {purchasedGlassWindowTints, _purchasedGlassWindowTints_json, _glassWindowTintID},
        {purchasedTireSmokes, _purchasedTireSmokes_json, _tireSmokeID},
        {purchasedNeons, _purchasedNeons_json, _neonID},
    };
    for (Kind& kind : kinds) {
        kind.inventory = PersonalizationInventory::FromJson(kind.json);
        // Points at the record's own string rather than into the local array, so the listener can
        // still use it after this method returns.
        std::string* json = &kind.json;
        kind.inventory->jsonUpdated.Add(EventKey::Explicit(this), [this, json](std::string text) {
            *json = std::move(text);
            SetDirty(true);
        });
    }
    // Runs once all listeners are attached, so text reported while adding reaches the record. The
    // conversion follows, when the chosen paint is already in the inventory.
    for (Kind& kind : kinds) kind.inventory->AddItem(kind.chosen, kOwned);
    ConvertRetiredBodyPaints();
}

void CarInfo_DAO::ConvertRetiredBodyPaints()
{
    const auto& map = Customization::CarInventory::carInventory().carMaterialPresetConversionMap;
    if (!map) return;
    Log("[CONV] Conversion for Car " + std::string(EnumName(carID).value_or("")));
    // Pairs are collected first because removing and adding items would disturb a loop over the
    // same list.
    std::vector<std::pair<std::string, std::string>> conversions;
    for (const PersonalizationInventory::Item& item : purchasedFullBodyPaints->items) {
        std::string newId;
        if (map->GetCarMaterialConversion(item.id, carID, newId)) conversions.emplace_back(item.id, newId);
    }
    for (std::size_t i = 0; i < conversions.size(); ++i) {
        const auto& [oldId, newId] = conversions[i];
        Log("Conv: " + std::to_string(i) + " => OLD: " + oldId + " - NEW: " + newId);
        if (purchasedFullBodyPaints->HasItem(oldId)) {
            purchasedFullBodyPaints->RemoveItem(oldId);
            purchasedFullBodyPaints->AddItem(newId, kOwned);
        }
        if (_fullBodyPaintID == oldId) SetFullBodyPaintID(newId);
    }
}
