#include "playerdata/ManagerNewItems.h"

#include <algorithm>

#include "customization/model/CarInventory.h"
#include "frame/GameHost.h"
#include "platform/enum_names.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

void ManagerNewItems::Awake()
{
    _instance = this;
    LoadStoredList();
    isReady = true;
}

void ManagerNewItems::OnDestroy()
{
    if (_instance.get() == this) _instance = nullptr;
}

// A stored list that cannot be read keeps the version's own list: the badges show again rather than never.
void ManagerNewItems::LoadStoredList()
{
    const Prefs* prefs = GameHost::prefs();
    if (!prefs) return;
    const std::string stored = prefs->GetString(key);
    if (stored.empty()) return;
    const JsonParse parsed = JsonValue::Parse(stored);
    const JsonValue* list = parsed.value ? parsed.value->Find("list") : nullptr;
    if (!list || list->type() != JsonValue::Type::Array) return;
    newItems.clear();
    for (const JsonValue& id : list->AsArray())
        if (id.type() == JsonValue::Type::String) newItems.push_back(id.AsString());
}

bool ManagerNewItems::CheckItemIsNew(const std::string& id) const
{
    return std::find(newItems.begin(), newItems.end(), id) != newItems.end();
}

bool ManagerNewItems::CheckCarIsNew(CarID carID) const
{
    const auto name = EnumName(carID);
    return name && CheckItemIsNew(std::string(*name));
}

bool ManagerNewItems::CheckNewColorForCar(CarID carID) const
{
    const Customization::CarInventoryItem* car = Customization::CarInventory::carInventory().GetInventoryItem(carID);
    if (!car) return false;
    const std::vector<std::string> ids = car->bodyModule.GetItemIDs(false);
    return std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return CheckItemIsNew(id); });
}

bool ManagerNewItems::CheckNewContentForCar(CarID carID) const
{
    return CheckNewColorForCar(carID) || CheckNewWheelColorForCar(carID) || CheckNewWheelForCar(carID) ||
           CheckNewCaliperForCar(carID) || CheckNewTireSmokeForCar(carID) || CheckNewSkinForCar(carID) ||
           CheckNewGlassTintForCar(carID) || CheckNewNeonForCar(carID);
}

bool ManagerNewItems::IsThereNewContent() const
{
    if (newItems.empty()) return false;
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!cars) return false;
    for (int i = 0; const CarInfo* car = cars->GetOrderedActiveCarInfoAt(i); ++i) {
        if (car->IsOwned() ? CheckNewContentForCar(car->carID) : CheckCarIsNew(car->carID)) return true;
    }
    return false;
}

void ManagerNewItems::SetItemAsVisualized(const std::string& id)
{
    const auto found = std::find(newItems.begin(), newItems.end(), id);
    if (found == newItems.end()) return;
    newItems.erase(found);
    if (Prefs* prefs = GameHost::prefs()) {
        JsonValue list = JsonValue::MakeArray();
        for (const std::string& item : newItems) list.Push(item);
        JsonValue stored = JsonValue::MakeObject();
        stored.Set("list", std::move(list));
        prefs->SetString(key, stored.Dump());
    }
    NewItemDiscovered.Raise();
}
