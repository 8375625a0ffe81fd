#include "customization/apply/ManagerCustomization.h"

#include "customization/model/CarInventory.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "vehicle/car/CarStatus.h"

namespace Customization {
namespace {
const CarInfo_DAO* RecordOf(const CarStatus& car)
{
    const CarInfo* info = car.carInfo();
    return info ? info->carPersistentData : nullptr;
}

void CopySavedIds(const CarInfo_DAO& record, CarCustomizationSet& set)
{
    set[CustomizationModule::BODY_COLOR] = record.fullBodyPaintID();
    set[CustomizationModule::WHEEL] = record.wheelID();
    set[CustomizationModule::WHEEL_COLOR] = record.wheelPaintID();
    set[CustomizationModule::SKIN] = record.skinID();
    set[CustomizationModule::EXTRA_MESH] = record.extraMeshID();
    set[CustomizationModule::CALIPER] = record.caliperId();
    set[CustomizationModule::GLASS_WINDOW_TINT] = record.glassWindowTintID();
    set[CustomizationModule::TIRE_SMOKE] = record.tireSmokeID();
    set[CustomizationModule::NEON] = record.neonID();
}

// The inventory holds the body colours so far; the other kinds have no default item to name yet.
std::string DefaultId(CustomizationModule kind, const CarInventoryItem* entry)
{
    if (kind == CustomizationModule::SKIN) return ManagerCustomization::CUSTOM_SKIN_ID;
    if (kind != CustomizationModule::BODY_COLOR || !entry) return {};
    const CarColor* item = entry->bodyModule.GetDefaultItem();
    return item ? item->PresetID() : std::string();
}
}  // namespace

bool ManagerCustomization::CanInitialize()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    return playerData && playerData->initialized() && catalogue && catalogue->initialized();
}

void ManagerCustomization::Initialize(std::function<void()> onInitialize)
{
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void ManagerCustomization::Update()
{
    DeliverPendingCallback();
}

CarCustomizationSet ManagerCustomization::GetSavedData(const CarStatus& car)
{
    CarCustomizationSet set;
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(car.carID);
    if (const CarInfo_DAO* record = RecordOf(car)) CopySavedIds(*record, set);
    for (CustomizationModule kind : kAllCustomizationModules) {
        if (set[kind].empty()) set[kind] = DefaultId(kind, entry);
    }
    currentWheelID = set[CustomizationModule::WHEEL];
    return set;
}

// A set without a skin wears the car's saved body colour; the other kinds keep the template's own look, their
// default, until their presets exist. No skin preset exists either, so a set that names a skin is worn like
// the car's saved look without it.
void ManagerCustomization::ApplyCustomizationToCar(CarStatus& car, const CarCustomizationSet& set, bool dummyCar)
{
    (void)dummyCar;
    currentWheelID = set[CustomizationModule::WHEEL];
    const CarInfo_DAO* record = RecordOf(car);
    if (!record) return;
    car.ApplyColor(record->carBodyColor());
}

void ManagerCustomization::LoadAndApplyCarCustomization(CarStatus& car, bool dummycar)
{
    ApplyCustomizationToCar(car, GetSavedData(car), dummycar);
}

void ManagerCustomization::LoadAndApplyCarCustomization(const CarCustomizationSet& customSet, CarStatus& car,
                                                        bool dummycar)
{
    ApplyCustomizationToCar(car, customSet, dummycar);
}
}  // namespace Customization
