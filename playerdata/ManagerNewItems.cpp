/*
 * Keeps the ids of items the player has not looked at yet and answers whether a car, one of its
 * parts or the garage as a whole should show a badge. Start takes the list from the preferences or
 * keeps the one shipped with the version, then builds the hashes that most checks compare against.
 * Looking at an item goes through SetItemAsVisualized, which shortens the list, rebuilds the
 * hashes, stores the result and tells listeners. The id list and its hashes must change together,
 * or the checks would disagree.
 */
#include "playerdata/ManagerNewItems.h"

#include <algorithm>

#include "customization/model/CarInventory.h"
#include "frame/GameHost.h"
#include "frame/TimeDataInfo.h"
#include "platform/enum_names.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

void ManagerNewItems::Awake()
{
    _instance = this;
}

// A stored list that cannot be read gives way to the version's own list, stored again: the badges show again
// rather than never.
void ManagerNewItems::Start()
{
    const Prefs* prefs = GameHost::prefs();
    // The order matters: ReadStoredList uses the preferences unchecked, so the null test comes
    // first, and it replaces the ids when it succeeds, so it runs last. In an upgrading session
    // the stored list is passed over for the new version's.
    const bool keepVersionList = !prefs || !prefs->HasKey(key) || TimeDataInfo::upgradingSession() || !ReadStoredList();
    if (keepVersionList) StoreList();
    // Must follow the choice of list, since the hashes are made from whichever ids are now in
    // place.
    newItemsConfig.BuildHashes();
    isReady = true;
}

void ManagerNewItems::OnDestroy()
{
    // Clears the pointer only while it is still this object, so a successor already registered by
    // its own Awake stays registered.
    if (_instance.get() == this) _instance = nullptr;
}

bool ManagerNewItems::ReadStoredList()
{
    const JsonParse parsed = JsonValue::Parse(GameHost::prefs()->GetString(key));
    // The expected text is an object such as {"list":["a","b"]}; an empty array is valid and means
    // nothing is new.
    const JsonValue* list = parsed.value && parsed.value->type() == JsonValue::Type::Object ? parsed.value->Find("list") : nullptr;
    if (!list || list->type() != JsonValue::Type::Array) return false;
    // Collected aside, so an entry of the wrong type rejects the stored list as a whole and leaves
    // the version's ids untouched.
    std::vector<std::string> ids;
    for (const JsonValue& id : list->AsArray()) {
        if (id.type() != JsonValue::Type::String) return false;
        ids.push_back(id.AsString());
    }
    newItemsConfig.newItems = std::move(ids);
    return true;
}

void ManagerNewItems::StoreList() const
{
    Prefs* prefs = GameHost::prefs();
    if (!prefs) return;
    JsonValue list = JsonValue::MakeArray();
    for (const std::string& item : newItemsConfig.newItems) list.Push(item);
    // Must keep the shape ReadStoredList expects, or the next start would fall back to the
    // version's list.
    JsonValue stored = JsonValue::MakeObject();
    stored.Set("list", std::move(list));
    prefs->SetString(key, stored.Dump());
}

bool ManagerNewItems::CheckItemIsNew(const std::string& id) const
{
    const std::vector<std::string>& items = newItemsConfig.newItems;
    // Compares the id text itself, unlike the car and part checks, which go by hash.
    return std::find(items.begin(), items.end(), id) != items.end();
}

bool ManagerNewItems::CheckCarIsNew(CarID carID) const
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    CarInfo* car = cars ? cars->GetCarInfoByCarID(carID) : nullptr;
    if (car) return newItemsConfig.HasHash(car->Hash());
    // Without the catalogue, or for a car it does not hold, the hash is made from the id's name;
    // an id without a name is not new.
    const auto name = EnumName(carID);
    return name && newItemsConfig.HasHash(NewItemsPlus_SO::HashOf(std::string(*name)));
}

const Customization::CarInventoryItem* ManagerNewItems::InventoryOf(CarID carID)
{
    // May be null for a car, which is why each check tests the result before reading a module.
    return Customization::CarInventory::carInventory().GetInventoryItem(carID);
}

template <class Module>
bool ManagerNewItems::AnyNew(const Module& module) const
{
    // Works for any module with savedItems whose entries have a Hash; a module without items has
    // nothing new.
    return std::any_of(module.savedItems.begin(), module.savedItems.end(),
                       [this](const auto& item) { return newItemsConfig.HasHash(item.Hash()); });
}

bool ManagerNewItems::CheckNewColorForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->bodyModule);
}

bool ManagerNewItems::CheckNewWheelColorForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->wheelColorModule);
}

bool ManagerNewItems::CheckNewWheelForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->wheelModule);
}

bool ManagerNewItems::CheckNewCaliperForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->caliperModule);
}

bool ManagerNewItems::CheckNewTireSmokeForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->tireSmokeModule);
}

bool ManagerNewItems::CheckNewSkinForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->skinModule);
}

bool ManagerNewItems::CheckNewGlassTintForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->glassWindowTintModule);
}

bool ManagerNewItems::CheckNewNeonForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = InventoryOf(carID);
    return car && AnyNew(car->neonModule);
}

bool ManagerNewItems::CheckNewContentForCar(CarID carID) const
{
    // A further kind of part has to be added here as well to count for IsThereNewContent. The
    // checks stop at the first hit.
    return CheckNewColorForCar(carID) || CheckNewWheelColorForCar(carID) || CheckNewWheelForCar(carID) ||
           CheckNewCaliperForCar(carID) || CheckNewTireSmokeForCar(carID) || CheckNewSkinForCar(carID) ||
           CheckNewGlassTintForCar(carID) || CheckNewNeonForCar(carID);
}

// Items of cars not owned, and the newness of owned cars themselves, do not light the garage card.
bool ManagerNewItems::IsThereNewContent() const
{
    if (newItemsConfig.newItemsHash.empty()) return false;
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!cars) return false;
    // Ends at the first null, which GetOrderedActiveCarInfoAt returns past the end of the list.
    for (int i = 0; CarInfo* car = cars->GetOrderedActiveCarInfoAt(i); ++i) {
        // An owned car counts through its parts, any other car through its own hash.
        if (car->IsOwned() ? CheckNewContentForCar(car->carID) : newItemsConfig.HasHash(car->Hash())) return true;
    }
    return false;
}

void ManagerNewItems::SetItemAsVisualized(const std::string& id)
{
    std::vector<std::string>& items = newItemsConfig.newItems;
    const auto found = std::find(items.begin(), items.end(), id);
    // An id that is not in the list causes no write and no event.
    if (found == items.end()) return;
    items.erase(found);
    newItemsConfig.BuildHashes();
    StoreList();
    // Raised last, so a listener that asks again already gets the shortened list and its hashes.
    NewItemDiscovered.Raise();
}
